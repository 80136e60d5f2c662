// Trigger physics: circle and box trigger colliders on nodes, contact-begin events delivered
// after each 50 Hz step (also against bulk circles such as the bullets), and the circle cast
// that finds what lies under a finger.
//
// Include this header for the whole module, or a single header for one type.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulkColliderSource.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerContact.h"
#include "engine/physics/TriggerWorld.h"
