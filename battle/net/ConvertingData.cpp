#include "battle/net/ConvertingData.h"

namespace battle::net {

namespace {

// Each record's stated size is the sum of its fields: a field added, dropped or retyped
// without its size changing breaks the build here.
template <class... T>
constexpr bool sizesMatch(std::tuple<T...>*) {
    return ((packedSize<T>() == T::kSize) && ...);
}
static_assert(sizesMatch(static_cast<AllRecordTypes*>(nullptr)));

}  // namespace

}  // namespace battle::net
