// Scrolls a row of background ("Bg1", "Bg2", ...) or foreground ("Fg1", ...) pieces endlessly to the left: a piece
// that has left the view on the left is put one piece width after the piece before it.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

class MoveMap final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<MoveMap>& type);

    bool isBg = false;
    float speed = 0;  // World units a frame.
    int num = 0;      // Pieces.
    float imageWidth = 0;
    std::vector<Orvid::Handle<Orvid::SpriteRenderer>> imgList;
    std::vector<Orvid::Handle<Orvid::Transform>> transList;

private:
    void Start() override;
    void Update() override;
};
