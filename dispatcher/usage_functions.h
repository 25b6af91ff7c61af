// The dispatcher's rows of usage logging: the page's five usage functions.
#pragma once

namespace ostrel {

class NativeFunctionDispatcher;
class UsageLogger;

void LinkUsageFunctions(NativeFunctionDispatcher& dispatcher, UsageLogger& usage);

}  // namespace ostrel
