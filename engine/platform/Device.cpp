#include "engine/platform/Device.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Backend.h"

namespace engine {

void Device::setFullScreen(bool fullScreen) {
    m_fullScreen = fullScreen;
    if (m_backend) m_backend->setFullScreen(fullScreen);
}

Device& Device::shared() { return Runtime::current().device(); }

}  // namespace engine
