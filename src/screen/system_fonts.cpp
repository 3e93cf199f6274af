// The outline fonts the system's font configuration knows, added to the text tool's list.
#include <fontconfig/fontconfig.h>

#include <memory>

#include "screen/font_list.h"

void Add_system_fonts() {
    struct Config_releaser {
        void operator()(FcConfig *c) const { FcConfigDestroy(c); }
    };
    struct Pattern_releaser {
        void operator()(FcPattern *p) const { FcPatternDestroy(p); }
    };
    struct Object_set_releaser {
        void operator()(FcObjectSet *o) const { FcObjectSetDestroy(o); }
    };
    struct Font_set_releaser {
        void operator()(FcFontSet *s) const { FcFontSetDestroy(s); }
    };
    // A configuration of our own, released here, rather than the library's global one that lives on.
    std::unique_ptr<FcConfig, Config_releaser> config(FcInitLoadConfigAndFonts());
    if (!config) return;
    std::unique_ptr<FcPattern, Pattern_releaser> pattern(FcPatternCreate());
    std::unique_ptr<FcObjectSet, Object_set_releaser> objects(FcObjectSetBuild(FC_FILE, FC_OUTLINE, nullptr));
    if (!pattern || !objects) return;
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    std::unique_ptr<FcFontSet, Font_set_releaser> fonts(
        FcFontList(config.get(), pattern.get(), objects.get()));
    if (!fonts) return;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
            Add_font(reinterpret_cast<const char *>(file));
    }
}
