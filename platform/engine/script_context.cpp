/*
 * Keeps the stack of entered contexts in step with Enter and Exit, and makes Latin-1 strings by
 * way of UTF-8.
 */
#include "script.h"

#include "latin1_text.h"

namespace ostrel {

bool ScriptContextStack::Pop(const ScriptContext& context) {
  for (auto it = entered_.rbegin(); it != entered_.rend(); ++it) {
    if (it->get() == &context) {
      // A reverse iterator's base() lies one past its element, so stepping on once first erases
      // the match itself; outer entries of the same context stay.
      entered_.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

bool ScriptContext::Enter() {
  if (stack_ == nullptr) return false;
  stack_->Push(shared_from_this());
  return true;
}

bool ScriptContext::Exit() { return stack_ != nullptr && stack_->Pop(*this); }

ScriptValuePtr ScriptContext::CreateLatin1String(std::string_view bytes) {
  std::string text;
  Latin1ToUtf8(bytes, text);
  return CreateString(text);
}

}  // namespace ostrel
