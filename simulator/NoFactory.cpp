// A connection module file that lacks the factory function.
extern "C" __attribute__((visibility("default"))) int vzn_not_a_factory() { return 0; }
