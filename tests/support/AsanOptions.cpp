// Every heap block starts as garbage, not only its first 4 KiB: the big game
// objects otherwise get fresh zeroed pages, which hide a member left without
// its initial value.
extern "C" const char* __asan_default_options() {
    return "max_malloc_fill_size=2147483647:malloc_fill_byte=190";
}
