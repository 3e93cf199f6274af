// The "Text" window on the Text button: a line of text rendered in a listed font becomes the brush.
#pragma once

void Text_window();
