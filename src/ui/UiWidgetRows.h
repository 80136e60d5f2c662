// A column of alike rows on a card (the settings panel's switches and buttons), authored
// as one short entry each and laid out by the reader, so a row is added or moved without
// working out any position:
//
//   "rows": {
//     "top": 86, "pitch": 98, "bottom": 28,          // card px: above the first row, from
//                                                     // one row's top to the next, below the last
//     "columns": 1,                                   // optional: rows side by side, filled
//     "columnPitch": 450,                             //   left to right, then down
//     "templates": { "switch": { ...a widget... }, "button": { ... } },
//     "list": [ { "switch": "soundSwitch", "icon": "art/icon_sound.png", "text": "Sound" } ]
//   }
//
// Each entry names its template by its one key and gives the row's name, icon and text;
// in a copy of the template every "{name}", "{icon}" and "{text}" inside a string becomes
// the entry's, so a template's children are named after the row ("{name}Label" becomes
// "soundSwitchLabel"). The rows hang from the card's top edge in list order after the
// card's own children, and the card's height becomes what they need.
#pragma once

#include "engine/data/DataReader.h"
#include "ui/UiWidgetDesc.h"

namespace quenby {

// Reads the "rows" field of `card`'s reader (if there is one) into rows appended to
// card.children, with a template reader for each widget's own fields. Every problem names
// the file and the place of the entry or template at fault.
void ReadWidgetRows(engine::DataReader& card, UiWidgetDesc& out,
                    void (*readWidget)(engine::DataReader&, UiWidgetDesc&));

}  // namespace quenby
