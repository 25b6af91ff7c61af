// The dispatcher's rows of the live browser and the developer tools.
#pragma once

namespace ostrel {

class NativeFunctionDispatcher;
class LiveBrowser;

void LinkLiveBrowserFunctions(NativeFunctionDispatcher& dispatcher, LiveBrowser& liveBrowser);

}  // namespace ostrel
