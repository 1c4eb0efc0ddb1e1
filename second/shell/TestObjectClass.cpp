#include "second/shell/TestObjectClass.h"

#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(TestObjectClass, "Zelkin.TestObjectClass");

void TestObjectClass::Describe(Class<TestObjectClass>& type) {
    type.Constructor<>()
        .Constructor<std::string, int, float>()
        .Field("name", &TestObjectClass::name)
        .Field("value1", &TestObjectClass::value1)
        .Field("value2", &TestObjectClass::value2)
        .Method("ToString", &TestObjectClass::ToString);
}

std::string TestObjectClass::ToString() const {
    return fmt::format("name={} value1={} = value2={}", name, value1, value2);
}

}  // namespace Zelkin
