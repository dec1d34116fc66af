#pragma once
// For a game asked to give memory back: the textures kept for the next
// picture of their size (up to the pool's budget, tens of megabytes) are
// deleted now instead of waiting for the budget to push them out. The
// window's context must be current.
void releaseKeptTextures();
