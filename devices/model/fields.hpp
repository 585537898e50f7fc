#pragma once
// A unit's fields described once. Each entry names a member, the key it has in a document and,
// where the controller record holds it regularly, its place and codec there; one list then saves,
// loads, compares, packs and unpacks the unit. What a record holds irregularly (words that depend
// on other fields, bits shared with other units, converted values) stays hand-written beside it.
//
// Offsets are plain numbers in the entries, so a module whose records lie elsewhere builds the
// same list from its own profile.
//
// The one header a unit includes: the record codecs, the document forms and equality, the list and
// its nodes (model/fields/), and the views a unit declares (model/field_views.hpp). Where a unit
// defines its field_views(), it includes model/fields/views.hpp as well.

#include "model/control_enums.hpp"
#include "model/field_views.hpp"
#include "model/fields/codecs.hpp"
#include "model/fields/forms.hpp"
#include "model/fields/list.hpp"
#include "model/fields/nodes.hpp"
