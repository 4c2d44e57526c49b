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

    // The getter of a property that is only set: it reads back empty.
    static String ReadsEmpty(const PropertyReceiver*) { return String(); }
    // A setter and a getter through a widget's own, for a value that CEGUI's
    // property helper reads and writes as text.
    template <class Widget, class Value, auto Set>
    static void SetAs(PropertyReceiver* receiver, const String& value) {
        (static_cast<Widget*>(receiver)->*Set)(PropertyHelper<Value>::fromString(value));
    }
    template <class Widget, class Value, auto Get>
    static String GetAs(const PropertyReceiver* receiver) {
        return PropertyHelper<Value>::toString((static_cast<const Widget*>(receiver)->*Get)());
    }

    String get(const PropertyReceiver* receiver) const override { return d_get(receiver); }
    void set(PropertyReceiver* receiver, const String& value) override { d_set(receiver, value); }
    Property* clone() const override { return new TLProperty(*this); }

private:
    Setter d_set;
    Getter d_get;
};

} // namespace CEGUI
