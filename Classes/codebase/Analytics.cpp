// Analytics: forwards the end of the session to the platform's analytics object.
#include "Analytics.h"

#include "PlatformHandOver.h"
#include "engine/platform/PlatformObject.h"

Analytics* Analytics::m_pInstance = nullptr;

Analytics* Analytics::getInstance()
{
    if (!m_pInstance) m_pInstance = new Analytics();
    return m_pInstance;
}

void Analytics::nativeInit(engine::PlatformObject* object)
{
    handOverPlatformObject(object, kObjectName);
}

void Analytics::nativeDestroy()
{
    takeBackPlatformObject(kObjectName);
}

void Analytics::endSession()
{
    engine::PlatformObjects::getInstance()->call(kObjectName, "endSession");
}
