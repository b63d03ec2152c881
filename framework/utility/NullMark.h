#pragma once

// A marker object with no state; `nullValue` is its one shared instance.
class NullMark {
public:
    static const NullMark& nullValue() {
        static const NullMark instance;
        return instance;
    }
};
