#include "files/load_picture.h"

#include "engine/cursor.h"
#include "files/loadsave.h"
#include "picture/backups.h"

namespace {

signed char transfer(const std::string &directory, const std::string &file_name, byte format,
                     void (*step)(Transfer_context *)) {
    Busy_cursor_scope busy;
    Transfer_context context;
    Setup_picture_context(&context, file_name.c_str(), directory.c_str());
    context.Format = format;
    step(&context);
    Release_context(&context);
    return Io_status;
}

} // namespace

signed char Load_picture(const std::string &directory, const std::string &file_name, byte format) {
    const signed char status = transfer(directory, file_name, format, Load_image);
    // Load_image has rebuilt the composite of what it read.
    if (status == 0 || status == 2) End_of_modification();
    return status;
}

signed char Save_picture(const std::string &directory, const std::string &file_name, byte format) {
    return transfer(directory, file_name, format, Save_image);
}

signed char Load_brush(const std::string &directory, const std::string &file_name, byte format,
                       T_Palette &palette) {
    Busy_cursor_scope busy;
    Transfer_context context;
    Setup_brush_context(&context, file_name.c_str(), directory.c_str());
    context.Format = format;
    Load_image(&context);
    palette = context.Palette;
    Release_context(&context);
    return Io_status;
}

signed char Save_brush(const std::string &directory, const std::string &file_name, byte format) {
    Busy_cursor_scope busy;
    Transfer_context context;
    Setup_brush_context(&context, file_name.c_str(), directory.c_str());
    context.Format = format;
    Save_image(&context);
    Release_context(&context);
    return Io_status;
}
