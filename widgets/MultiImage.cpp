/*
 * Keeps a list of images with their placement and draws them in list order, so a later image
 * covers an earlier one. Positions are worked out ahead of drawing: AddImage calls the host's
 * MyOnSized, which is to end in MyOnSizedInternal, where each entry's x and y are stored for
 * drawImages to read. The entries point to images they do not own, so removing an entry deletes no
 * image. m_count has to follow every change to m_images, because GetImage checks its index against
 * it.
 */
#include "MultiImage.h"
#include <CEGUI/ImageManager.h>
#include <algorithm>

namespace CEGUI {

// Pure virtual in the class, yet it needs a body, since destroying a derived object calls it.
MultiImage::~MultiImage() = default;

// CEGUI's manager throws for a name it does not know, so the overloads taking names, HasImage
// included, throw rather than report a missing image.
const Image* MultiImage::Lookup(const String& imageset, const String& imageName) {
    return &ImageManager::getSingleton().get(imageset + "/" + imageName);
}

void MultiImage::AddImage(const Image* image, int offsetX, int offsetY, float scale, ImageAlignment alignment,
                          const ColourRect& colours) {
    // The first offset pair fills x and y until MyOnSized computes the real position.
    m_images.push_back(ImageEntry{image, colours, alignment, offsetX, offsetY, offsetX, offsetY, scale, true});
    ++m_count;
    MyOnSized();
    MyRequestRedraw();
}

void MultiImage::AddImage(const String& imageset, const String& imageName, int offsetX, int offsetY, float scale,
                          ImageAlignment alignment, const ColourRect& colours) {
    AddImage(Lookup(imageset, imageName), offsetX, offsetY, scale, alignment, colours);
}

void MultiImage::RemoveImage(const Image* image) {
    // Only the first match goes; an image added twice stays once. The other entries keep their
    // positions, which do not depend on each other.
    auto found = std::find_if(m_images.begin(), m_images.end(),
                              [image](const ImageEntry& entry) { return entry.image == image; });
    if (found != m_images.end()) {
        m_images.erase(found);
        --m_count;
    }
    MyRequestRedraw();
}

void MultiImage::RemoveImage(const String& imageset, const String& imageName) {
    RemoveImage(Lookup(imageset, imageName));
}

bool MultiImage::HasImage(const Image* image) const {
    return std::any_of(m_images.begin(), m_images.end(),
                       [image](const ImageEntry& entry) { return entry.image == image; });
}

bool MultiImage::HasImage(const String& imageset, const String& imageName) const {
    return HasImage(Lookup(imageset, imageName));
}

const Image* MultiImage::GetImage(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_count) return nullptr;
    auto entry = m_images.begin();
    std::advance(entry, index);
    return entry->image;
}

void MultiImage::ClearImages() {
    m_images.clear();
    m_count = 0;
    MyRequestRedraw();
}

void MultiImage::SetVisibilityImage(const String& imageset, const String& imageName, bool visible) {
    const Image* image = Lookup(imageset, imageName);
    for (ImageEntry& entry : m_images) {
        if (entry.image == image) {
            entry.visible = visible;
            MyRequestRedraw();
            return;
        }
    }
}

void MultiImage::MyOnSizedInternal() {
    const Rectf area = GetLocalUnclippedInnerRect();
    const float W = area.getWidth(), H = area.getHeight();
    for (ImageEntry& entry : m_images) {
        if (entry.alignment == None) {
            entry.x = entry.offsetX;
            entry.y = entry.offsetY;
            continue;
        }
        // Values past the enumeration go to the corner, without their offsets.
        if (entry.alignment > None) {
            entry.x = 0;
            entry.y = 0;
            continue;
        }
        const float w = entry.image->getRenderedSize().d_width * entry.scale;
        const float h = entry.image->getRenderedSize().d_height * entry.scale;
        // Integer halving rounds toward zero, so trunc(-3) / 2 is -1.
        const int column = entry.alignment % 3, row = entry.alignment / 3;
        // Right is 5, so column 2 and row 1: right edge, middle height. An area 101 wide and an
        // image 64 wide at scale 0.5 leave freeX 69, which puts a centred image at 34 and a
        // right-aligned one at 69, plus the offset.
        const int freeX = static_cast<int>(W - w), freeY = static_cast<int>(H - h);
        entry.x = (column == 0 ? 0 : column == 1 ? freeX / 2 : freeX) + entry.offsetX;
        entry.y = (row == 0 ? 0 : row == 1 ? freeY / 2 : freeY) + entry.offsetY;
    }
}

void MultiImage::drawImages(GeometryBuffer& buffer) const {
    const Rectf area = GetLocalUnclippedInnerRect();
    for (const ImageEntry& entry : m_images) {
        if (!entry.visible || !entry.image) continue;
        const Sizef size(entry.image->getRenderedSize().d_width * entry.scale,
                         entry.image->getRenderedSize().d_height * entry.scale);
        const Rectf target(Vector2f(area.left() + entry.x, area.top() + entry.y), size);
        // The top-left corner decides for all four: when it is 0, the other corners' colours are
        // replaced as well.
        const bool untinted = entry.colours.d_top_left.getARGB() == 0;
        entry.image->render(buffer, target, nullptr,
                            untinted ? ColourRect(Colour(1.0f, 1.0f, 1.0f, 1.0f)) : entry.colours);
    }
}

} // namespace CEGUI
