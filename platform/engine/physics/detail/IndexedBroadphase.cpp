/*
 * Passes box changes on to Bullet's broadphase and repeats them in the ray grid, so that both hold
 * the same proxies.
 */
#include "platform/engine/physics/detail/IndexedBroadphase.h"

namespace eng {

btBroadphaseProxy* IndexedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher)
{
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                             collisionFilterGroup, collisionFilterMask, dispatcher);
    rays_.insert(*proxy);
    return proxy;
}

void IndexedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    // The grid must let go first, because the base call frees the proxy.
    rays_.remove(*proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void IndexedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher)
{
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    // Comes after the base call, which writes the new box into the proxy; the grid is handed
    // nothing else.
    rays_.update(*proxy);
}

} // namespace eng
