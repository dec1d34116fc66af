#pragma once
// A long session loads and drops scene after scene: pictures and video
// buffers of a megabyte or more each. The C library's allocator raises its
// limit for mapping large blocks separately whenever such a block is freed,
// so after the first scene change those buffers are carved from the main
// heap, whose pages it keeps once the program has touched them: the
// resident memory then follows the heap's high-water mark, not what is in
// use. Holding the limit fixed gives every large buffer back to the system
// as soon as it is freed.
namespace platform {

// Does nothing where the allocator is not the C library's (as under a
// sanitizer, whose own allocator returns what it frees).
void returnLargeBuffersToTheSystem();

// Gives the system back every whole page that lies free inside the heaps of
// all threads. Smaller blocks freed by a long session (decoded sounds,
// glyphs, the driver's own buffers) leave pages the allocator keeps until
// it is asked; a request to free memory asks it.
void returnFreeHeapPagesToTheSystem();

} // namespace platform
