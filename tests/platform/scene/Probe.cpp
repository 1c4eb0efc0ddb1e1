/*
 * Registers Probe with its nested Link and Group, so that scene files can fill their fields, and
 * gathers the notes of all probes in one trail that TakeTrail reads and empties.
 */
#include "tests/platform/scene/Probe.h"

#include "platform/base/Statics.h"
#include "platform/types/Class.h"

namespace Testing {
namespace {

using namespace Orvid;

std::string trail;
// A reset drops react, which may refer to locals of a finished test.
const OnReset reset([] { Probe::react = nullptr; });

}  // namespace

ORVID_CLASS(Probe, "Testing.Probe");
ORVID_CLASS(Probe::Link, "Testing.Probe.Link");
ORVID_CLASS(Probe::Group, "Testing.Probe.Group");

void Probe::Link::Describe(Class<Link>& type) {
    type.Field("target", &Link::target, Stored);
}

void Probe::Group::Describe(Class<Group>& type) {
    type.Field("links", &Group::links, Stored);
}

void Probe::Describe(Class<Probe>& type) {
    type.Base<Behaviour>()
        .Field("number", &Probe::number, Stored)
        .Field("partner", &Probe::partner, Stored)
        .Field("group", &Probe::group, Stored)
        .Field("onCall", &Probe::onCall, Stored)
        .Method("Note", &Probe::Note, Internal);
}

std::string Probe::TakeTrail() {
    return std::exchange(trail, {});
}

void Probe::Note(const std::string& event) {
    // Noted before react runs, so an event whose reaction throws is still in the trail.
    trail += (trail.empty() ? "" : " ") + Name() + "." + event;
    if (react) react(*this, event);
}

}  // namespace Testing
