#pragma once

// The extension is built with hidden visibility; the core runtime's public API
// stays reachable from the extension's shared object.
#define VZN_EXPORT __attribute__((visibility("default")))
