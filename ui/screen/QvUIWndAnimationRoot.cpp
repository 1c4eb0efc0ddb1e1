/*
 * Switches the owners of the listed nodes on or off in list order, in one call from a script.
 */
#include "ui/screen/QvUIWndAnimationRoot.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(QvUIWndAnimationRoot, "Morvane.QvUIWndAnimationRoot");

void QvUIWndAnimationRoot::Describe(Class<QvUIWndAnimationRoot>& type) {
    type.Base<Behaviour>()
        .Field("ctrlNodes", &QvUIWndAnimationRoot::ctrlNodes, Stored | Scripted)
        .Method("SetNodesActive", &QvUIWndAnimationRoot::SetNodesActive);
}

void QvUIWndAnimationRoot::SetNodesActive(bool bActive) {
    if (!ctrlNodes) return;
    // Loops over a copy, so that a change to ctrlNodes while SetActive runs cannot upset the loop.
    const std::vector<Handle<Transform>> nodes = *ctrlNodes;
    for (const Handle<Transform>& node : nodes) {
        if (node) node->Owner().SetActive(bActive);
    }
}

}  // namespace Morvane
