#pragma once
#include <CEGUI/EventArgs.h>
#include <string>
#include "Graphics/GUIEventSubscriber.h"
#include "UI/Interface/AttachedWidget.h"

namespace CEGUI {
class Window;
}

namespace Build {

class INeed;

// An arrow over the site where something is missing: its colour tells the
// need's state, a picture what is needed; a left double click opens where the
// player acts on it. A need view is an attached widget at the need's point,
// registered with the interface; its windows (a layout under a prefix made of
// the need's key and floor) stay cached in the widget handler when it goes,
// for the next view of the same prefix. The need belongs to the floor states.
class NeedView : public AttachedWidget, public Tarnwick::GUIEventSubscriber {
public:
    // The arrow image of a state that has none.
    static constexpr const char* NoArrow = "no arrow for this category";
    ~NeedView() override;

    CEGUI::Window* GetWindow() const override { return m_arrow; }
    virtual void CreateWidgets();
    virtual void ReleaseWidgets();
    virtual void Refresh();
    virtual bool HasWidgets() const { return m_arrow != nullptr; }
    virtual const std::string& GetPrefix() const { return m_prefix; }
    virtual std::string GetChildName(const std::string& suffix) const { return m_prefix + suffix; }

    CEGUI::Window* GetPicture() const { return m_picture; }
    CEGUI::Window* GetThird() const { return m_third; }
    // The prefix of a need's views: the start, then the key OR the floor's low 16 bits.
    static std::string MakePrefix(const std::string& start, uint32_t key, int16_t floor);
    // The need's state and item (material type, career or vehicle kind), as its key holds them.
    static int32_t StateOf(const INeed& need);
    static int32_t ItemOf(const INeed& need);

protected:
    NeedView(const INeed& need, int16_t floorFlags, int kind, const char* layout, const char* prefixStart,
             const char* pictureSuffix, const char* thirdSuffix);
    // The image of the arrow of a state; NoArrow for a state without one.
    virtual const char* ArrowImage(int32_t state) const = 0;
    virtual void OnDoubleClick() = 0;
    virtual void RefreshPicture() {}
    void SetImage(CEGUI::Window* window, const std::string& imageset, const std::string& image);
    // The end of a view's making, run by each view class once it is whole:
    // the widgets, the first placing and the registration.
    void Start();

    const INeed& m_need;
    std::string m_prefix;
    CEGUI::Window* m_arrow = nullptr;
    CEGUI::Window* m_picture = nullptr;
    CEGUI::Window* m_third = nullptr;

private:
    bool OnMouseDoubleClick(const CEGUI::EventArgs& args);

    const char* m_layout;
    const char* m_pictureSuffix;
    const char* m_thirdSuffix;
};

// A material that must come: its picture and the quantity; opens the logistics advisor on it.
class MaterialNeedView : public NeedView {
public:
    MaterialNeedView(const INeed& need, int16_t floorFlags);
    ~MaterialNeedView() override;
    int GetTypeId() const override { return TypeId; }
    void ReleaseWidgets() override;
    static const int TypeId;

protected:
    const char* ArrowImage(int32_t state) const override;
    void OnDoubleClick() override;
    void RefreshPicture() override;
};

// A worker who must come or be hired; opens the organisation window's workers.
class WorkerNeedView : public NeedView {
public:
    WorkerNeedView(const INeed& need, int16_t floorFlags);
    int GetTypeId() const override { return TypeId; }
    static const int TypeId;

protected:
    const char* ArrowImage(int32_t state) const override;
    void OnDoubleClick() override;
    void RefreshPicture() override;
};

// A vehicle that must come or be rented; opens the organisation window's vehicles.
class VehicleNeedView : public NeedView {
public:
    VehicleNeedView(const INeed& need, int16_t floorFlags);
    int GetTypeId() const override { return TypeId; }
    void CreateWidgets() override;
    static const int TypeId;

protected:
    const char* ArrowImage(int32_t state) const override;
    void OnDoubleClick() override;
};

} // namespace Build
