// The descriptions of the base library's value types, which know nothing of descriptions themselves.
#include "platform/base/Color.h"
#include "platform/base/Curve.h"
#include "platform/base/Error.h"
#include "platform/base/Geometry.h"
#include "platform/base/Gradient.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Random.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

// For the members that make up a value. What is worked out from them, such as magnitude, has no
// setter, so AddProperty would refuse it as Stored.
constexpr Use Both = Stored | Scripted;

// The precision applies to each number: 1 and 2.5 give "(1.00, 2.50)". The rounding makes this
// text for display, not for reading a value back.
std::string Tuple(std::initializer_list<float> numbers) {
    return fmt::format("({:.2f})", fmt::join(numbers, ", "));
}

// Shared by the vectors and Color. Operators are static methods because either operand may be the
// value: 2 * v arrives with the number first, and the second __mul is for that order.
template <class V>
Class<V>& DescribeArithmetic(Class<V>& type) {
    return type.StaticMethod("__add", [](V a, V b) { return a + b; })
        .StaticMethod("__sub", [](V a, V b) { return a - b; })
        .StaticMethod("__mul", [](V a, float k) { return a * k; })
        .StaticMethod("__mul", [](float k, V a) { return a * k; })
        .StaticMethod("__div", [](V a, float k) { return a / k; })
        .StaticMethod("__eq", [](V a, V b) { return a == b; })
        .StaticMethod("Lerp", &Lerp<V>);
}

// Names only what all the vector types have; the callers add the rest. Stored variables keep the
// order of description, so x and y come before z and w.
template <class V>
Class<V>& DescribeVector(Class<V>& type) {
    // Lua passes the operand of a unary minus twice, and Function::Call throws on an argument too
    // many, so __unm has a second parameter that it ignores.
    return DescribeArithmetic(type)
        .Field("x", &V::x, Both)
        .Field("y", &V::y, Both)
        .Constant("zero", V())
        .Constant("one", V::One())
        .Property("magnitude", &V::Magnitude)
        .Property("sqrMagnitude", &V::SqrMagnitude)
        .Property("normalized", &V::Normalized)
        .StaticMethod("__unm", [](V a, const Value&) { return -a; })
        .StaticMethod("Scale", &V::Scale)
        .StaticMethod("Dot", &V::Dot)
        .StaticMethod("Distance", &V::Distance)
        .StaticMethod("Angle", &V::Angle)
        .StaticMethod("Min", &V::Min)
        .StaticMethod("Max", &V::Max)
        .StaticMethod("MoveTowards", &V::MoveTowards)
        .StaticMethod("ClampMagnitude", &V::ClampMagnitude);
}

// With two defaults, 0, 1 or 2 arguments will do: a single 3 is completed to 3, 0. In Method the
// lambda's first parameter is the object itself.
void Describe(Class<Vector2>& type) {
    DescribeVector(type).Constructor<float, float>(Defaults(0, 0)).Method("ToString", [](Vector2 v) {
        return Tuple({v.x, v.y});
    });
}

// Cross stays out of DescribeVector, because that template has to compile for Vector2 and Vector4
// as well.
void Describe(Class<Vector3>& type) {
    DescribeVector(type)
        .Field("z", &Vector3::z, Both)
        .Constructor<float, float, float>(Defaults(0, 0, 0))
        .StaticMethod("Cross", &Vector3::Cross)
        .Method("ToString", [](Vector3 v) {
            return Tuple({v.x, v.y, v.z});
        });
}

void Describe(Class<Vector4>& type) {
    DescribeVector(type)
        .Field("z", &Vector4::z, Both)
        .Field("w", &Vector4::w, Both)
        .Constructor<float, float, float, float>(Defaults(0, 0, 0, 0))
        .Method("ToString", [](Vector4 v) {
            return Tuple({v.x, v.y, v.z, v.w});
        });
}

template <class C>
Class<C>& DescribeChannels(Class<C>& type) {
    return type.Field("r", &C::r, Both).Field("g", &C::g, Both).Field("b", &C::b, Both).Field("a", &C::a, Both);
}

// The last default is 1, not 0: the arguments 1, 0, 0 are completed to 1, 0, 0, 1. Scale joins the
// two __mul overloads of DescribeArithmetic, which take a number on one side.
void Describe(Class<Color>& type) {
    DescribeArithmetic(DescribeChannels(type))
        .Constructor<float, float, float, float>(Defaults(0, 0, 0, 1))
        .Constant("white", Color::White())
        .Constant("black", Color::Black())
        .Constant("clear", Color())
        .Constant("red", Color(1, 0, 0))
        .Constant("green", Color(0, 1, 0))
        .Constant("blue", Color(0, 0, 1))
        .StaticMethod("__mul", &Color::Scale)
        .Method("ToString", [](Color c) {
            return "RGBA" + Tuple({c.r, c.g, c.b, c.a});
        });
}

// The constructor takes bytes, so its last default is 255 where Color has 1. DescribeArithmetic is
// not used, so __eq is described here. fmt prints a uint8_t as a number, not as a character.
void Describe(Class<Color32>& type) {
    DescribeChannels(type)
        .Constructor<uint8_t, uint8_t, uint8_t, uint8_t>(Defaults(0, 0, 0, 255))
        .StaticMethod("__eq", [](Color32 a, Color32 b) { return a == b; })
        .Method("ToString", [](Color32 c) { return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a); });
}

// The second Euler takes three numbers and packs them into the one argument that the first wants.
// A product needs the quaternion on the left; no overload takes a vector first.
void Describe(Class<Quaternion>& type) {
    type.Constructor<float, float, float, float>(Defaults(0, 0, 0, 1))
        .Field("x", &Quaternion::x, Both)
        .Field("y", &Quaternion::y, Both)
        .Field("z", &Quaternion::z, Both)
        .Field("w", &Quaternion::w, Both)
        .Constant("identity", Quaternion())
        .Property("eulerAngles", &Quaternion::EulerAngles)
        .StaticMethod("Euler", &Quaternion::Euler)
        .StaticMethod("Euler",
                      [](float x, float y, float z) {
                          return Quaternion::Euler({x, y, z});
                      })
        .StaticMethod("AngleAxis", &Quaternion::AngleAxis)
        .StaticMethod("Slerp", &Quaternion::Slerp)
        .Method("Inverse", &Quaternion::Inverse)
        .StaticMethod("__mul", [](Quaternion a, Quaternion b) { return a * b; })
        .StaticMethod("__mul", [](Quaternion a, Vector3 v) { return a * v; })
        .StaticMethod("__eq", [](Quaternion a, Quaternion b) { return a == b; })
        .Method("ToString", [](Quaternion q) {
            return Tuple({q.x, q.y, q.z, q.w});
        });
}

void Describe(Class<Rectangle>& type) {
    type.Constructor<float, float, float, float>(Defaults(0, 0, 0, 0))
        .Field("x", &Rectangle::x, Both)
        .Field("y", &Rectangle::y, Both)
        .Field("width", &Rectangle::width, Both)
        .Field("height", &Rectangle::height, Both)
        .Property("min", &Rectangle::Min)
        .Property("max", &Rectangle::Max)
        .Property("size", &Rectangle::Size)
        .Property("center", &Rectangle::Center)
        .Method("Contains", &Rectangle::Contains)
        .Method("Overlaps", &Rectangle::Overlaps)
        .StaticMethod("__eq", [](Rectangle a, Rectangle b) { return a == b; })
        .Method("ToString", [](Rectangle r) {
            return Tuple({r.x, r.y, r.width, r.height});
        });
}

// There are no defaults, so the constructor takes exactly two arguments. Only center and extents
// are stored; min, max and size come from getters and cannot be assigned.
void Describe(Class<Bounds>& type) {
    type.Constructor<Vector3, Vector3>()
        .Field("center", &Bounds::center, Both)
        .Field("extents", &Bounds::extents, Both)
        .Property("min", &Bounds::Min)
        .Property("max", &Bounds::Max)
        .Property("size", &Bounds::Size)
        .Method("Contains", &Bounds::Contains)
        .Method("Encapsulate", &Bounds::Encapsulate)
        .StaticMethod("__eq", [](Bounds a, Bounds b) { return a == b; });
}

void Describe(Class<Ray>& type) {
    // A factory instead of a constructor, so that the direction is normalized: (0, 0, 5) becomes
    // (0, 0, 1). A direction assigned through the field later is kept as it is given.
    type.Factory([](Vector3 origin, Vector3 direction) {
            return Ray{origin, direction.Normalized()};
        })
        .Field("origin", &Ray::origin, Both)
        .Field("direction", &Ray::direction, Both)
        .Method("GetPoint", &Ray::GetPoint);
}

// Two defaults for four parameters cover the last two, so 2 to 4 arguments are taken: 1 and 5 are
// completed to 1, 5, 0, 0.
void Describe(Class<Keyframe>& type) {
    type.Constructor<float, float, float, float>(Defaults(0, 0))
        .Field("time", &Keyframe::time, Both)
        .Field("value", &Keyframe::value, Both)
        .Field("inTangent", &Keyframe::inTangent, Both)
        .Field("outTangent", &Keyframe::outTangent, Both);
}

// The keys are a property rather than a field, so loading and cloning go through SetKeys. Nothing
// else of a curve is stored.
void Describe(Class<Curve>& type) {
    type.Constructor<>()
        .Constructor<std::vector<Keyframe>>()
        .Property("keys", &Curve::Keys, &Curve::SetKeys, Both)
        .Method("AddKey", &Curve::AddKey)
        .Method("Evaluate", &Curve::Evaluate)
        .StaticMethod("Linear", &Curve::Linear)
        .StaticMethod("EaseInOut", &Curve::EaseInOut);
}

void Describe(Class<GradientKey>& type) {
    type.Constructor<Color, float>(Defaults(Color::White(), 0.0f))
        .Field("color", &GradientKey::color, Both)
        .Field("time", &GradientKey::time, Both);
}

// As with Curve, the keys are all that is stored, and they are set through SetKeys.
void Describe(Class<Gradient>& type) {
    type.Constructor<>()
        .Constructor<std::vector<GradientKey>>()
        .Property("keys", &Gradient::Keys, &Gradient::SetKeys, Both)
        .Method("Evaluate", &Gradient::Evaluate);
}

// Range is overloaded in C++, so Overload picks each version by its parameter types; a bare
// &Random::Range would be ambiguous. The int version is described first, and ClassInfo::Overloads
// keeps that order.
void Describe(Class<Random>& type) {
    type.StaticMethod("InitState", &Random::InitState)
        .StaticProperty("value", &Random::Value)
        .StaticMethod("Range", Overload<int, int>(&Random::Range))
        .StaticMethod("Range", Overload<float, float>(&Random::Range));
}

}  // namespace

// Describe names a set of overloads here, and the class selects its own. The order of these lines
// does not matter, although Bounds uses Vector3: the descriptions run later, in DescribeAll. Each
// name must be new, or Registration throws.
ORVID_CLASS_WITH(Vector2, "Orvid.Vector2", Describe);
ORVID_CLASS_WITH(Vector3, "Orvid.Vector3", Describe);
ORVID_CLASS_WITH(Vector4, "Orvid.Vector4", Describe);
ORVID_CLASS_WITH(Color, "Orvid.Color", Describe);
ORVID_CLASS_WITH(Color32, "Orvid.Color32", Describe);
ORVID_CLASS_WITH(Quaternion, "Orvid.Quaternion", Describe);
ORVID_CLASS_WITH(Rectangle, "Orvid.Rectangle", Describe);
ORVID_CLASS_WITH(Bounds, "Orvid.Bounds", Describe);
ORVID_CLASS_WITH(Ray, "Orvid.Ray", Describe);
ORVID_CLASS_WITH(Keyframe, "Orvid.Keyframe", Describe);
ORVID_CLASS_WITH(Curve, "Orvid.Curve", Describe);
ORVID_CLASS_WITH(GradientKey, "Orvid.GradientKey", Describe);
ORVID_CLASS_WITH(Gradient, "Orvid.Gradient", Describe);
ORVID_CLASS_WITH(Random, "Orvid.Random", Describe);

}  // namespace Orvid
