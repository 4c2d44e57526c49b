#pragma once
#include <CEGUI/Property.h>
#include <CEGUI/PropertyHelper.h>

namespace CEGUI {

// A window property given by two plain functions, one that sets its value
// from text and one that gives it as text.
class TLProperty : public Property {
public:
    using Setter = void (*)(PropertyReceiver* receiver, const String& value);
    using Getter = String (*)(const PropertyReceiver* receiver);

    TLProperty(const String& name, const String& help, const String& defaultValue, const String& origin, Setter set,
               Getter get)
        : Property(name, help, defaultValue, true, "String", origin), d_set(set), d_get(get) {}

    String get(const PropertyReceiver* receiver) const override { return d_get(receiver); }
    void set(PropertyReceiver* receiver, const String& value) override { d_set(receiver, value); }
    Property* clone() const override { return new TLProperty(*this); }

private:
    Setter d_set;
    Getter d_get;
};

} // namespace CEGUI
