#include "TLScrolledContainer.h"
#include <algorithm>
#include <CEGUI/CoordConverter.h>
#include <CEGUI/GlobalEventSet.h>

namespace CEGUI {

const char TLScrolledContainer::WidgetTypeName[] = "TambleLook/ScrolledContainer";

namespace {
// A child's rename is told to its own subscribers only, and not at all while
// it is muted; every rename reaches the global event set. One subscription
// serves all the containers alive.
size_t s_containers = 0;
Event::Connection s_renames;
} // namespace

TLScrolledContainer::TLScrolledContainer(const String& type, const String& name) : ScrolledContainer(type, name) {
    if (s_containers++ == 0)
        s_renames = GlobalEventSet::getSingleton().subscribeEvent(
            NamedElement::EventNamespace + "/" + NamedElement::EventNameChanged,
            Event::Subscriber(&TLScrolledContainer::onAnyNameChanged));
}

TLScrolledContainer::~TLScrolledContainer() {
    if (--s_containers == 0) {
        s_renames->disconnect();
        s_renames = Event::Connection();
    }
}

size_t TLScrolledContainer::NameHash::operator()(const String& name) const {
    // FNV-1a over the code points.
    size_t hash = 14695981039346656037ull;
    const utf32* points = name.ptr();
    for (size_t i = 0; i < name.length(); ++i) hash = (hash ^ points[i]) * 1099511628211ull;
    return hash;
}

void TLScrolledContainer::addChild_impl(Element* element) {
    // CEGUI's check of the name asks getChildByNamePath_impl, which the index answers.
    ScrolledContainer::addChild_impl(element);
    if (auto* child = dynamic_cast<NamedElement*>(element)) d_childrenByName[child->getName()] = child;
}

void TLScrolledContainer::removeChild_impl(Element* element) {
    ScrolledContainer::removeChild_impl(element);
    // An element that was no child has no entry of its own.
    if (auto* child = dynamic_cast<NamedElement*>(element)) {
        const auto entry = d_childrenByName.find(child->getName());
        if (entry != d_childrenByName.end() && entry->second == child) d_childrenByName.erase(entry);
    }
}

NamedElement* TLScrolledContainer::getChildByNamePath_impl(const String& name_path) const {
    if (name_path.find('/') != String::npos) return ScrolledContainer::getChildByNamePath_impl(name_path);
    const auto entry = d_childrenByName.find(name_path);
    return entry == d_childrenByName.end() ? nullptr : entry->second;
}

void TLScrolledContainer::onChildAdded(ElementEventArgs& e) {
    // Before CEGUI's, which measures the content: a child's showing changes it too.
    auto* child = static_cast<Window*>(e.element);
    for (const String& event : {Window::EventShown, Window::EventHidden})
        d_eventConnections.insert(std::make_pair(
            child, child->subscribeEvent(event, Event::Subscriber(&TLScrolledContainer::onChildShownOrHidden, this))));
    ScrolledContainer::onChildAdded(e);
}

bool TLScrolledContainer::onChildShownOrHidden(const EventArgs&) {
    // Measured once by the next frame, unless something else measures first:
    // a filter shows or hides many columns at once, and lays them out after.
    d_shownChanged = true;
    return true;
}

void TLScrolledContainer::onContentChanged(WindowEventArgs& e) {
    d_shownChanged = false;
    if (isContentPaneAutoSized()) d_contentArea = getShownChildExtentsArea();
    fireEvent(EventContentChanged, e, EventNamespace);
}

void TLScrolledContainer::updateSelf(float elapsed) {
    ScrolledContainer::updateSelf(elapsed);
    if (!d_shownChanged) return;
    d_shownChanged = false;
    if (!isContentPaneAutoSized()) return;
    // The pane that hears of a change lays all of the content out again.
    const Rectf shown = getShownChildExtentsArea();
    if (shown == d_contentArea) return;
    d_contentArea = shown;
    WindowEventArgs args(this);
    fireEvent(EventContentChanged, args, EventNamespace);
}

Rectf TLScrolledContainer::getShownChildExtentsArea() const {
    Rectf extents(0, 0, 0, 0);
    for (size_t i = 0; i < getChildCount(); ++i) {
        const Window* const child = getChildAtIdx(i);
        if (!child->isVisible()) continue;
        Rectf area(CoordConverter::asAbsolute(child->getPosition(), d_pixelSize), child->getPixelSize());
        if (child->getHorizontalAlignment() == HA_CENTRE)
            area.setPosition(area.getPosition() - Vector2f(area.getWidth() * 0.5f - d_pixelSize.d_width * 0.5f, 0.0f));
        if (child->getVerticalAlignment() == VA_CENTRE)
            area.setPosition(area.getPosition() -
                             Vector2f(0.0f, area.getHeight() * 0.5f - d_pixelSize.d_height * 0.5f));
        extents.d_min.d_x = std::min(extents.d_min.d_x, area.d_min.d_x);
        extents.d_min.d_y = std::min(extents.d_min.d_y, area.d_min.d_y);
        extents.d_max.d_x = std::max(extents.d_max.d_x, area.d_max.d_x);
        extents.d_max.d_y = std::max(extents.d_max.d_y, area.d_max.d_y);
    }
    return extents;
}

bool TLScrolledContainer::onAnyNameChanged(const EventArgs& e) {
    NamedElement* renamed = static_cast<const NamedElementEventArgs&>(e).element;
    auto* content = dynamic_cast<TLScrolledContainer*>(renamed->getParentElement());
    if (!content) return false;
    // The old name is not told: the entry is found by its child. A rename to
    // a sibling's name was refused before it happened.
    for (auto entry = content->d_childrenByName.begin(); entry != content->d_childrenByName.end(); ++entry)
        if (entry->second == renamed) {
            content->d_childrenByName.erase(entry);
            break;
        }
    content->d_childrenByName[renamed->getName()] = renamed;
    return false;
}

} // namespace CEGUI
