#include "files/load_picture.h"

#include "engine/cursor.h"
#include "files/loadsave.h"
#include "picture/backups.h"

namespace {

using Context_setup = void (*)(Transfer_context *, const char *file_name, const char *directory);

// One load or save under the busy cursor; a load into the brush gives back the palette it read.
signed char transfer(Context_setup setup, const std::string &directory, const std::string &file_name,
                     byte format, void (*step)(Transfer_context *), T_Palette *palette = nullptr) {
    Busy_cursor_scope busy;
    Transfer_context context;
    setup(&context, file_name.c_str(), directory.c_str());
    context.Format = format;
    step(&context);
    if (palette) *palette = context.Palette;
    Release_context(&context);
    return Io_status;
}

} // namespace

signed char Load_picture(const std::string &directory, const std::string &file_name, byte format) {
    // Only some formats record a screen size: another file's must not be taken for this one's.
    Loaded_screen_width = Loaded_screen_height = 0;
    const signed char status = transfer(Setup_picture_context, directory, file_name, format, Load_image);
    // Load_image has rebuilt the composite of what it read.
    if (status == 0 || status == 2) End_of_modification();
    return status;
}

signed char Save_picture(const std::string &directory, const std::string &file_name, byte format) {
    return transfer(Setup_picture_context, directory, file_name, format, Save_image);
}

signed char Load_brush(const std::string &directory, const std::string &file_name, byte format,
                       T_Palette &palette) {
    return transfer(Setup_brush_context, directory, file_name, format, Load_image, &palette);
}

signed char Save_brush(const std::string &directory, const std::string &file_name, byte format) {
    return transfer(Setup_brush_context, directory, file_name, format, Save_image);
}
