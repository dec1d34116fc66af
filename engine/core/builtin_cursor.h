#pragma once
// The arrow that the window draws as its software cursor, a PNG file compiled into the program.

extern const unsigned char kBuiltinCursorPng[];
extern const unsigned int kBuiltinCursorPngSize;
