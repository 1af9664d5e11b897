/*
 * Sends HTTP requests from a browser page one at a time and hands the answers back on the page's
 * own thread. Send queues a request, and StartNext turns the front of the queue into an emscripten
 * fetch unless one is already running. The fetch's callback puts the answer in the shared inbox
 * and frees the slot; DeliverAnswers then runs the callers' callbacks and starts the next request.
 * A running fetch holds the inbox only weakly, so the client may be destroyed while a request is
 * under way.
 */
#include "engine/platform/BrowserHttpClient.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten/fetch.h>

#include <cstring>

namespace eng {
namespace {

/// One fetch under way: where its answer goes, and the request it carries.
struct BrowserFetchFlight {
    std::weak_ptr<BrowserHttpClient::Inbox> inbox;
    // Kept here until the fetch ends, because emscripten reads the body through a pointer instead
    // of copying it.
    BrowserHttpClient::Request request;
};

void FinishBrowserFetch(emscripten_fetch_t* fetch, bool answered) {
    auto* flight = static_cast<BrowserFetchFlight*>(fetch->userData);
    if (const std::shared_ptr<BrowserHttpClient::Inbox> inbox = flight->inbox.lock()) {
        HttpAnswer answer;
        // A fetch the page could not make (no network, a refused connection, a time-out) has no
        // status; one the server answered has it, whatever it is.
        answer.status = fetch->status;
        if (answer.status != 0 && fetch->data != nullptr) {
            answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        // A 404 comes in through the error callback with answered true, so it keeps its status and
        // body and gets no failure text.
        if (!answered || answer.status == 0) {
            answer.status = 0;
            answer.failure = fetch->statusText[0] != '\0' ? fetch->statusText : "no answer";
        }
        inbox->answers.push_back({std::move(flight->request.onAnswer), std::move(answer)});
        // Cleared before any delivery: DeliverAnswers ends in StartNext, which starts nothing
        // while this is set.
        inbox->busy = false;
        delete flight;
        emscripten_fetch_close(fetch);
        if (BrowserHttpClient* client = inbox->deliverAtOnce) {
            client->DeliverAnswers();
        }
        return;
    }
    delete flight;
    emscripten_fetch_close(fetch);
}

void OnBrowserFetchSuccess(emscripten_fetch_t* fetch) {
    FinishBrowserFetch(fetch, true);
}

void OnBrowserFetchError(emscripten_fetch_t* fetch) {
    // Emscripten reports every status outside 200-299 as an error; the status still says what
    // the server answered.
    FinishBrowserFetch(fetch, fetch->status != 0);
}

const char* BrowserMethodName(HttpClient::Method method) {
    switch (method) {
    case HttpClient::Method::Post:
        return "POST";
    case HttpClient::Method::Put:
        return "PUT";
    case HttpClient::Method::Get:
        break;
    }
    return "GET";
}

} // namespace

BrowserHttpClient::BrowserHttpClient(ServerUrl server) : m_server(std::move(server)) {}

BrowserHttpClient::~BrowserHttpClient() {
    m_inbox->deliverAtOnce = nullptr;
}

void BrowserHttpClient::Send(Method method, const std::string& path, const std::string& body,
                             OnAnswer onAnswer) {
    m_requests.push_back({method, m_server.Origin() + m_server.base + path, body, std::move(onAnswer)});
    ++m_outstanding;
    StartNext();
}

void BrowserHttpClient::StartNext() {
    if (m_inbox->busy || m_requests.empty()) {
        return;
    }
    auto* flight = new BrowserFetchFlight{m_inbox, std::move(m_requests.front())};
    m_requests.pop_front();
    m_inbox->busy = true;

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, BrowserMethodName(flight->request.method),
                 sizeof(attributes.requestMethod) - 1);
    // Without this flag the body would not be in fetch->data when the fetch finishes.
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // A fetch takes a single limit in milliseconds, so the connect and answer limits are added
    // together.
    attributes.timeoutMSecs = static_cast<unsigned long>((kConnectSeconds + kAnswerSeconds) * 1000);
    static const char* const kJsonHeaders[] = {"Content-Type", "application/json", "Accept",
                                               "application/json", nullptr};
    attributes.requestHeaders = kJsonHeaders;
    if (!flight->request.body.empty()) {
        attributes.requestData = flight->request.body.data();
        attributes.requestDataSize = flight->request.body.size();
    }
    attributes.userData = flight;
    attributes.onsuccess = OnBrowserFetchSuccess;
    attributes.onerror = OnBrowserFetchError;
    emscripten_fetch(&attributes, flight->request.url.c_str());
}

void BrowserHttpClient::DeliverAnswers() {
    std::vector<Answered> answers;
    // Taken out first, so a callback that sends or delivers again cannot disturb this loop or see
    // the same answer twice.
    answers.swap(m_inbox->answers);
    for (Answered& answered : answers) {
        // Counted down before the callback, so Outstanding called from inside it no longer
        // includes this request.
        --m_outstanding;
        if (answered.onAnswer) {
            answered.onAnswer(answered.answer);
        }
    }
    StartNext();
}

std::size_t BrowserHttpClient::Outstanding() const {
    return m_outstanding;
}

bool BrowserHttpClient::WaitForAnswers(double) {
    m_inbox->deliverAtOnce = this;
    DeliverAnswers();
    return m_outstanding == 0;
}

} // namespace eng

#endif
