/*
 * Turns the text attributes of an attachment place into a 4 x 4 matrix and gives the placement for
 * what hangs there. The constructor picks one of two text forms, each parsed by a static method
 * that starts from identity, so what the text leaves out keeps its identity value. That matrix is
 * stored once; a bone's transform is multiplied in when the placement is asked for.
 */
#include "Graphics/AttachmentTarget.h"
#include <cmath>
#include <cstdlib>
#include <vector>
#include "Graphics/Mesh.h"

namespace Tarnwick::Graphics {

namespace {
// Numbers cut at commas, each read leniently (text that is no number gives 0).
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> numbers;
    size_t start = 0;
    // With <= an empty rest after a last comma still counts: "1,2," gives 1, 2, 0, and an empty
    // text gives a single 0.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        numbers.push_back(static_cast<float>(std::atof(text.substr(start, comma - start).c_str())));
        start = comma + 1;
    }
    return numbers;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }
} // namespace

AttachmentTarget::AttachmentTarget(Mesh* owner, const Attributes& attributes) : mesh(owner) {
    auto find = [&](const char* key) -> const std::string* {
        auto it = attributes.find(key);
        return it == attributes.end() ? nullptr : &it->second;
    };
    if (const std::string* n = find("name")) name = *n;
    if (const std::string* b = find("bone")) {
        hasBone = true;
        bone = *b;
    }
    if (const std::string* t = find("transformation")) {
        transform = ParseTransformation(*t);
    } else {
        const std::string* translation = find("translation");
        const std::string* rotation = find("rotation");
        transform = FromTranslationRotation(translation ? *translation : "", rotation ? *rotation : "");
    }
}

Matrix44 AttachmentTarget::ComputeTransform() const {
    // The bone is asked for on each call, not stored. The target's own transform applies first,
    // then the bone's.
    if (hasBone && mesh) return mesh->GetBoneTransform(bone) * transform;
    return transform;
}

Matrix44 AttachmentTarget::ParseTransformation(const std::string& text) {
    Matrix44 m = Matrix44::Identity();
    int column = 0;
    size_t start = 0;
    while (column < 4 && start < text.size()) {
        size_t end = text.find_first_of("[]", start);
        if (end == std::string::npos) end = text.size();
        std::string group = text.substr(start, end - start);
        start = end + 1;
        // Blank text around the brackets uses up no column: "[1,0,0][0,1,0]" fills columns 0 and
        // 1, while row 3 and the other columns stay identity.
        if (IsBlank(group)) continue;
        std::vector<float> numbers = Numbers(group);
        for (size_t row = 0; row < 4 && row < numbers.size(); ++row) m.m[row][column] = numbers[row];
        ++column;
    }
    return m;
}

Matrix44 AttachmentTarget::FromTranslationRotation(const std::string& translation, const std::string& rotation) {
    Matrix44 m = Matrix44::Identity();
    if (!translation.empty()) {
        std::vector<float> t = Numbers(translation);
        for (size_t i = 0; i < 3 && i < t.size(); ++i) m.m[i][3] = t[i];
    }
    if (!rotation.empty()) {
        std::vector<float> r = Numbers(rotation);
        // Missing angles count as 0, so "90" alone turns about x only.
        r.resize(3, 0.0f);
        const float toRadians = 0.017453292f;
        float a = r[0] * toRadians, b = r[1] * toRadians, c = r[2] * toRadians;
        float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
              sc = std::sin(c);
        const float rows[3][3] = {
            {cb * cc, -cb * sc, -sb},
            {ca * sc - sa * sb * cc, ca * cc + sa * sb * sc, -sa * cb},
            {sa * sc + ca * sb * cc, sa * cc - ca * sb * sc, ca * cb},
        };
        // Writes the 3 x 3 part alone, so the translation in column 3 stays. "0,0,90" gives about
        // {0,-1,0}, {1,0,0}, {0,0,1}, which takes x to y.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m.m[i][j] = rows[i][j];
    }
    return m;
}

} // namespace Tarnwick::Graphics
