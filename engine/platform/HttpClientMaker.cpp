/*
 * Checks the server address, then builds the HTTP client chosen at compile time: the browser's
 * under Emscripten, the native one elsewhere. A refused address is logged and gives null, which
 * callers must expect.
 */
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServerUrl.h"
#include "engine/platform/BrowserHttpClient.h"
#include "engine/platform/NativeHttpClient.h"

namespace eng {

std::unique_ptr<HttpClient> HttpClient::Make(const std::string& baseUrl) {
    Result<ServerUrl> server = ServerUrl::Check(baseUrl);
    if (!server) {
        Log::Warning("no score server: " + server.Message());
        return nullptr;
    }
#if defined(__EMSCRIPTEN__)
    return std::make_unique<BrowserHttpClient>(std::move(server).Value());
#else
    return std::make_unique<NativeHttpClient>(std::move(server).Value());
#endif
}

} // namespace eng
