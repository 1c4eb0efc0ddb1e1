/*
 * Two small components that pass their scene events on to the host: one forwards its Start, the
 * other its OnEnable, and both calls throw when there is no host.
 */
#include "second/shell/LogoControl.h"

#include "platform/types/Class.h"
#include "second/shell/Main.h"

namespace Zelkin {
namespace {

// Throws instead of giving null, so the callers below use the result unchecked.
Main& Host() {
    Main* host = Main::Instance();
    if (!host) throw Error("no Main has woken");
    return *host;
}

}  // namespace

ORVID_CLASS(LogoControl, "Zelkin.LogoControl");
ORVID_CLASS(ShowLoginViewAfterMovie, "Zelkin.ShowLoginViewAfterMovie");

void LogoControl::Describe(Class<LogoControl>& type) {
    type.Base<Behaviour>();
}

void LogoControl::Start() {
    Host().StartLogo();
}

void ShowLoginViewAfterMovie::Describe(Class<ShowLoginViewAfterMovie>& type) {
    type.Base<Behaviour>();
}

void ShowLoginViewAfterMovie::OnEnable() {
    Host().ShowLoginViewAfterMovie();
}

}  // namespace Zelkin
