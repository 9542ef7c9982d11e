/*
 * Holds a non-fixed joint's body still until Run releases it; a joint without a body is skipped.
 */
#include "puzzle/Joint.h"

namespace pw {

void Joint::Prepare() {
    if (isFixed) return;
    if (engine::Rigidbody2D* body = rigidBody.Get()) body->SetIsKinematic(true);
}

void Joint::Run() {
    if (isFixed) return;
    if (engine::Rigidbody2D* body = rigidBody.Get()) body->SetIsKinematic(false);
}

}  // namespace pw
