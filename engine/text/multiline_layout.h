#pragma once
// Multi-line layout shared by every text face: splits text into paragraphs at
// line feeds and paragraphs into lines that fit a box, aligns or justifies the
// lines, then measures, draws or hit-tests them through the face's own
// single-line operations.
#include "engine/text/KTextFace.h"

enum class KMultilineWork {
    measureHeight = 0,
    draw = 1,
    drawClipped = 2,
    charPosition = 3,
    charAtPoint = 4,
    widestLine = 5,
};

struct KMultilineRequest {
    KMultilineWork work = KMultilineWork::measureHeight;
    int encoding = 0;
    float x1 = 0, x2 = 0; // the box's left and right
    float y1 = 0, y2 = 0; // its top and, for clipping, its bottom
    int alignment = K_TEXT_ALIGN_LEFT;
    float offsetX = 0, offsetY = 0;
    float spacing = 0;
    float lineHeight = 0;
    // drawClipped: the callback is called for the character at callbackIndex.
    int callbackIndex = -1;
    KTextCallback callback = nullptr;
    void *userData = nullptr;
    // charPosition: the character whose cell is wanted.
    int index = 0;
    // charAtPoint: px in the coordinates of x1, py relative to y1.
    float px = 0, py = 0;
};

struct KMultilineResult {
    // widestLine: the widest line; otherwise the bottom of the last line
    // (y after the last line, less the line spacing).
    float value = 0;
    // charPosition: whether the character was found, and its cell.
    bool found = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    // charAtPoint: the character index in the whole text, or -1.
    int hitIndex = -1;
};

KMultilineResult layoutMultilineText(KTextFace &face, const void *text, const KMultilineRequest &request);
