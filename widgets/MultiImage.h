#pragma once
#include <CEGUI/ColourRect.h>
#include <CEGUI/GeometryBuffer.h>
#include <CEGUI/Image.h>
#include <CEGUI/Rect.h>
#include <CEGUI/String.h>
#include <list>

namespace CEGUI {

// An ordered list of extra images drawn over a host widget, each in one of
// nine positions of the host's inner area or at a fixed offset. The host
// supplies its rectangles and its resize and redraw notices.
class MultiImage {
public:
    enum ImageAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, None };

    struct ImageEntry {
        const Image* image;
        ColourRect colours; // a top-left colour packed to 0 means opaque white
        ImageAlignment alignment;
        int x, y; // top-left corner inside the host's inner area
        int offsetX, offsetY;
        float scale;
        bool visible;
    };

    virtual ~MultiImage() = 0;

    virtual void AddImage(const Image* image, int offsetX, int offsetY, float scale, ImageAlignment alignment,
                          const ColourRect& colours);
    virtual void AddImage(const String& imageset, const String& imageName, int offsetX, int offsetY, float scale,
                          ImageAlignment alignment, const ColourRect& colours);
    virtual void RemoveImage(const Image* image);
    virtual void RemoveImage(const String& imageset, const String& imageName);
    virtual bool HasImage(const Image* image) const;
    virtual bool HasImage(const String& imageset, const String& imageName) const;
    virtual const Image* GetImage(int index) const;
    virtual void ClearImages();
    virtual void SetVisibilityImage(const String& imageset, const String& imageName, bool visible);

    // The host's unclipped and clipped inner rectangles in its own coordinates.
    virtual Rectf GetLocalUnclippedInnerRect() const = 0;
    virtual Rectf GetLocalInnerRect() const = 0;
    // The host's size handling; it ends by recomputing the positions.
    virtual void MyOnSized() = 0;
    virtual void MyRequestRedraw() = 0;
    // Recomputes the images' positions from the host's inner area.
    virtual void MyOnSizedInternal();
    // The host's inner rectangle on screen.
    virtual Rectf MyGetInnerRect() const = 0;

    size_t GetImageCount() const { return m_count; }
    const std::list<ImageEntry>& GetImageEntries() const { return m_images; }

protected:
    // Draws the visible images in list order; hosts call it after their own
    // imagery and before their text.
    void drawImages(GeometryBuffer& buffer) const;

private:
    static const Image* Lookup(const String& imageset, const String& imageName);

    std::list<ImageEntry> m_images;
    size_t m_count = 0;
};

} // namespace CEGUI
