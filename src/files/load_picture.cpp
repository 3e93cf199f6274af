#include "files/load_picture.h"

#include "engine/cursor.h"
#include "files/loadsave.h"
#include "picture/backups.h"

signed char Load_picture(const std::string &directory, const std::string &file_name, byte format) {
    {
        Busy_cursor_scope busy;
        Transfer_context context;
        Setup_picture_context(&context, file_name.c_str(), directory.c_str());
        context.Format = format;
        Load_image(&context);
        Release_context(&context);
    }
    // Load_image has rebuilt the composite of what it read.
    if (Io_status == 0 || Io_status == 2) End_of_modification();
    return Io_status;
}
