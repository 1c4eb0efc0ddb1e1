/*
 * Describes the margins to scripts and storage: the four sides are fields that can be written,
 * built in the order left, right, top, bottom, while the two sums are only read.
 */
#include "platform/ui/layout/Padding.h"

#include "platform/types/Class.h"

namespace Orvid::UI {

ORVID_CLASS(Padding, "Orvid.UI.Padding");

void Padding::Describe(Class<Padding>& type) {
    type.Constructor<int, int, int, int>(Defaults(0, 0, 0, 0))
        .Field("left", &Padding::left, Stored | Scripted)
        .Field("right", &Padding::right, Stored | Scripted)
        .Field("top", &Padding::top, Stored | Scripted)
        .Field("bottom", &Padding::bottom, Stored | Scripted)
        .Property("horizontal", &Padding::Horizontal)
        .Property("vertical", &Padding::Vertical);
}

}  // namespace Orvid::UI
