// A plain record with a text form.
#pragma once

#include "second/Platform.h"

namespace Zelkin {

struct TestObjectClass final : Entity {
    static void Describe(Class<TestObjectClass>& type);

    TestObjectClass() = default;
    TestObjectClass(std::string name, int value1, float value2)
        : name(std::move(name)), value1(value1), value2(value2) {}

    std::string ToString() const override;

    std::string name;
    int value1 = 0;
    float value2 = 0;
};

}  // namespace Zelkin
