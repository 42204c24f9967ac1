#pragma once
// Memory pages made present ahead of the writes that would fault them in.
//
//   PreparePages(list.data() + filled, list.data() + filled + coming);
//
// The system gives the process the pages of [begin, end) at once, as the
// first write to each would one page at a time: a thread with time to spare
// (the one that reads a file ahead of its decoding) takes on what the
// decoding thread would otherwise stop for. The bytes stay as they are, so
// a range that another thread is writing, or that holds data, is safe to
// give; a range the process does not own is refused by the system and
// ignored. Without the request (a system older than Linux 5.14, or another
// system) nothing happens and the writes fault the pages in as usual.
void PreparePages(const void* begin, const void* end);

// True when every page of the first `bytes` bytes of the open file `fd` is
// in the system's page cache, so that reading them only copies memory. On
// a system that cannot tell (or when asking fails) the answer is false.
bool FileInMemory(int fd, long long bytes);
