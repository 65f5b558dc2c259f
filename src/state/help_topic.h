// help_topic.h: which screen the players are at, as the help (F1) explains its keys.
#pragma once

namespace tarvos {

enum class HelpTopic {
  AnyKey,       // a screen that waits for a key to go on
  Line,         // a line typed up to Enter: a name, a number, an answer
  Menu,         // the main menu's four choices
  Orders,       // a king's orders, army by army
  Spell,        // the magician's question
  SpellCursor,  // the spell's cursor on the board
  SavePrompt,   // the question after a round's statistics
  SaveName,     // the name of the save
  Landscape,    // the editor's landscape
  ArmyPlaces,   // the editor's places of the armies
  EditorLines,  // the editor's typed values and story
  OtherKing,    // online: waiting for the other machine's king
};

}  // namespace tarvos
