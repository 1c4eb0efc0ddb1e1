/*
 * Gathers numbered child pieces into a row and scrolls them left, sending those that pass the left
 * limit back to the right. Start fills transList and imgList in name order and takes the width
 * from the first piece; Update relies on that order to find each piece's predecessor.
 */
#include "world/standalone/MoveMap.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

using namespace Orvid;

namespace {

// No more pieces than a row can hold in a scene.
constexpr int MaxPieces = 1024;
constexpr int BackgroundOrder = 0, ForegroundOrder = 1;

}  // namespace

ORVID_CLASS(MoveMap, "MoveMap");

void MoveMap::Describe(Class<MoveMap>& type) {
    using Self = MoveMap;
    type.Base<Behaviour>()
        .Field("isBg", &Self::isBg, Stored)
        .Field("speed", &Self::speed, Stored)
        .Field("num", &Self::num, Stored)
        .Field("imageWidth", &Self::imageWidth, Stored)
        .Field("imgList", &Self::imgList, Stored)
        .Field("transList", &Self::transList, Stored);
}

// A missing piece is left out of the row.
void MoveMap::Start() {
    const Transform& own = GetTransform();
    for (int n = 1; n <= std::min(num, MaxPieces); ++n) {
        Transform* piece = own.Find(fmt::format("{}{}", isBg ? "Bg" : "Fg", n));
        if (!piece) continue;
        transList.emplace_back(piece);
        SpriteRenderer* image = piece->Owner().GetComponent<SpriteRenderer>();
        if (image) image->sortingOrder = isBg ? BackgroundOrder : ForegroundOrder;
        // A piece without a renderer still adds an entry, so each pass extends both lists by one.
        imgList.emplace_back(image);
    }
    if (!imgList.empty() && imgList.front() && imgList.front()->sprite)
        imageWidth = imgList.front()->sprite->LocalRect().width;
}

void MoveMap::Update() {
    const size_t count = transList.size();
    for (size_t i = 0; i < count; ++i) {
        Transform* piece = transList[i].Get();
        if (!piece) continue;
        Vector3 position = piece->Position();
        // The predecessor of the first piece is the last one. With width 10, speed 0.5 and pieces
        // at -10.2, -0.2 and 9.8, the first goes to 19.8 and then 19.3; the last moves to 9.3
        // later in the loop, so they stay 10 apart.
        const Transform* before = transList[(i + count - 1) % count].Get();
        if (position.x < -imageWidth && before) position.x = before->Position().x + imageWidth;
        position.x -= speed;
        piece->SetPosition(position);
    }
}
