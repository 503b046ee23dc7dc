// How a drawing is blended with what lies below: source and destination factors, as the GL enum
// values (so particle files and game code may give GL constants directly).
//
// Every texture is premultiplied by alpha on upload, so the default is (ONE, ONE_MINUS_SRC_ALPHA).
// (ZERO, ONE_MINUS_SRC_ALPHA) erases: where the drawing is opaque the result is alpha 0 exactly.
#pragma once

namespace engine {

struct BlendFunc {
    // The GL factor values, for code that does not include the GL headers.
    static constexpr unsigned int ZERO = 0;
    static constexpr unsigned int ONE = 1;
    static constexpr unsigned int SRC_COLOR = 0x0300;
    static constexpr unsigned int ONE_MINUS_SRC_COLOR = 0x0301;
    static constexpr unsigned int SRC_ALPHA = 0x0302;
    static constexpr unsigned int ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr unsigned int DST_ALPHA = 0x0304;
    static constexpr unsigned int ONE_MINUS_DST_ALPHA = 0x0305;
    static constexpr unsigned int DST_COLOR = 0x0306;
    static constexpr unsigned int ONE_MINUS_DST_COLOR = 0x0307;

    unsigned int src = ONE;
    unsigned int dst = ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
    static const BlendFunc ERASE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{ONE, ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{SRC_ALPHA, ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{SRC_ALPHA, ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{ONE, ZERO};
inline constexpr BlendFunc BlendFunc::ERASE{ZERO, ONE_MINUS_SRC_ALPHA};

}  // namespace engine
