#pragma once
#include <CEGUI/WindowFactory.h>
#include <CEGUI/WindowManager.h>

namespace CEGUI {

// The factory of one look class. CEGUI 0.8 no longer initialises a window after
// creating it, so the factory does: the look then creates its child windows.
template <class T>
class TLWindowFactory : public WindowFactory {
public:
    explicit TLWindowFactory(const String& type) : WindowFactory(type) {}

    Window* createWindow(const String& name) override {
        T* window = new T(d_type, name);
        try {
            window->initialiseComponents();
        } catch (...) {
            // Children created so far go with it.
            window->destroy();
            delete window;
            throw;
        }
        return window;
    }

    // Only windows of this factory's own type are deleted.
    void destroyWindow(Window* window) override {
        if (window && window->getType() == d_type) delete window;
    }
};

} // namespace CEGUI

// Declares the factory class named after a look class, e.g. TLButtonFactory.
#define TL_DECLARE_FACTORY(T)                                                                                          \
    class T##Factory : public ::CEGUI::TLWindowFactory<T> {                                                            \
    public:                                                                                                            \
        T##Factory() : ::CEGUI::TLWindowFactory<T>(T::WidgetTypeName) {}                                               \
    }
