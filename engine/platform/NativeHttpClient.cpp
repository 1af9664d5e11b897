/*
 * Passes requests from the game thread to a worker through one queue and answers back through
 * another, both under one mutex and one condition variable. The worker releases the mutex while it
 * talks to the server, so `Send` and `DeliverAnswers` do not wait for the network. Callbacks run
 * inside `DeliverAnswers`, on the thread that calls it, which `WaitForAnswers` does in a loop.
 */
#include "engine/platform/NativeHttpClient.h"

#if !defined(__EMSCRIPTEN__)

#include <httplib.h>

#include <charconv>
#include <chrono>

namespace eng {
namespace {

// Takes only a whole number of seconds: "120" gives 120, while "12s", "-5", an HTTP date or a
// number too large for an int gives -1, the same as no header.
int RetryAfterSeconds(const httplib::Response& response) {
    if (!response.has_header("Retry-After")) {
        return -1;
    }
    const std::string value = response.get_header_value("Retry-After");
    int seconds = -1;
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    return fault == std::errc() && end == value.data() + value.size() && seconds >= 0 ? seconds : -1;
}

} // namespace

NativeHttpClient::NativeHttpClient(ServerUrl server)
    : m_server(std::move(server)), m_client(std::make_unique<httplib::Client>(m_server.Origin())) {
    m_client->set_connection_timeout(kConnectSeconds, 0);
    m_client->set_read_timeout(kAnswerSeconds, 0);
    m_client->set_write_timeout(kAnswerSeconds, 0);
    m_client->set_keep_alive(true);
    // Started last, since the worker may use the client at once and the timeouts must be set by
    // then.
    m_worker = std::thread([this] { Work(); });
}

NativeHttpClient::~NativeHttpClient() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Requests dropped here never get their `onAnswer` called.
        m_requests.clear();
    }
    m_changed.notify_all();
    // Shuts the socket of a request under way, so that the join does not wait for its answer. A
    // request the worker took just before has no socket yet to shut: it is stopped once it has.
    while (!m_workerDone) {
        m_client->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_worker.join();
}

void NativeHttpClient::Send(Method method, const std::string& path, const std::string& body,
                            OnAnswer onAnswer) {
    {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back({method, m_server.base + path, body, std::move(onAnswer)});
    }
    ++m_outstanding;
    m_changed.notify_all();
}

void NativeHttpClient::DeliverAnswers() {
    std::vector<Answered> answers;
    {
        const std::lock_guard lock(m_mutex);
        // The callbacks run after the mutex is released: one that calls `Send` would otherwise
        // lock it twice on the same thread.
        answers.swap(m_answers);
    }
    for (Answered& answered : answers) {
        --m_outstanding;
        if (answered.onAnswer) {
            answered.onAnswer(answered.answer);
        }
    }
}

std::size_t NativeHttpClient::Outstanding() const {
    return m_outstanding;
}

bool NativeHttpClient::WaitForAnswers(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (m_outstanding > 0) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait_until(lock, deadline, [this] { return !m_answers.empty(); });
        }
        // An answer may send the next request (a poll, the next submission): it is waited for too.
        DeliverAnswers();
        // Checked after delivering, so a wait of 0 seconds still hands over the answers already
        // in.
        if (Clock::now() >= deadline) {
            break;
        }
    }
    return m_outstanding == 0;
}

void NativeHttpClient::Work() {
    // Declared before `lock` and so destroyed after it: the flag that ends the destructor's loop
    // is set once the mutex is released.
    struct MarkDone {
        std::atomic<bool>& done;
        ~MarkDone() { done = true; }
    } markDone{m_workerDone};
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || !m_requests.empty(); });
        if (m_stopping) {
            return;
        }
        Request request = std::move(m_requests.front());
        m_requests.pop_front();
        lock.unlock();
        HttpAnswer answer = Perform(request);
        lock.lock();
        if (m_stopping) {
            return;
        }
        m_answers.push_back({std::move(request.onAnswer), std::move(answer)});
        m_changed.notify_all();
    }
}

HttpAnswer NativeHttpClient::Perform(const Request& request) {
    const httplib::Headers headers{{"Accept", "application/json"}};
    httplib::Result result = request.method == Method::Post
                                 ? m_client->Post(request.path, headers, request.body, "application/json")
                             : request.method == Method::Put
                                 ? m_client->Put(request.path, headers, request.body, "application/json")
                                 : m_client->Get(request.path, headers);
    HttpAnswer answer;
    // No response at all leaves only `failure` set; an HTTP error such as 503 is a response and
    // arrives through `status`.
    if (!result) {
        answer.failure = httplib::to_string(result.error());
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    answer.retryAfterSeconds = RetryAfterSeconds(*result);
    return answer;
}

} // namespace eng

#endif
