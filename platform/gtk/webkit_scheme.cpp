/*
 * Answers page requests for a custom URL scheme by running the portable handlers off the main
 * thread. OnSchemeRequest fills a SchemeJob and ties it to a GTask, RunJob drives the handler on a
 * worker thread, and FinishJob turns the gathered result into a WebKit response. The job passes
 * from one step to the next and is not used by two threads at once, so it has no lock. A body is
 * held whole in memory before the page gets any of it.
 */
#include "webkit_scheme.h"

#include <libsoup/soup.h>

#include <utility>

namespace ostrel {
namespace {

// The size of the pieces asked of a handler.
constexpr std::size_t kReadPiece = 16384;

struct SchemeRegistration {
  std::string scheme;
  std::shared_ptr<SchemeHandlerFactory> factory;
};

struct SchemeJob {
  std::string url;
  // The request's Origin header; empty when it has none.
  std::string origin;
  bool crossOriginRead = false;
  std::shared_ptr<ResourceHandler> handler;
  // Stays false when there is no handler or the handler refuses the URL; FinishJob then reads
  // nothing else from the job.
  bool accepted = false;
  ResourceResponse response;
  std::string body;
};

// Runs on the worker thread. The task returns TRUE even for a refusal, since the outcome travels
// in `accepted` and not in the task's own result.
void RunJob(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* job = static_cast<SchemeJob*>(data);
  if (job->handler && job->handler->ProcessRequest(job->url)) {
    job->accepted = true;
    job->crossOriginRead = !job->origin.empty() && job->handler->AllowsCrossOriginRead(job->origin);
    job->handler->GetResponseHeaders(job->response);
    // A body of 40000 bytes takes at least three reads through this 16384-byte buffer.
    char piece[kReadPiece];
    std::size_t read = 0;
    while (job->handler->ReadResponse(piece, sizeof piece, read)) job->body.append(piece, read);
  }
  g_task_return_boolean(task, TRUE);
}

void FinishJob(GObject*, GAsyncResult* result, gpointer data) {
  auto* request = static_cast<WebKitURISchemeRequest*>(data);
  auto* job = static_cast<SchemeJob*>(g_task_get_task_data(G_TASK(result)));
  if (!job->accepted) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    g_object_unref(request);
    return;
  }
  GBytes* bytes = g_bytes_new(job->body.data(), job->body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  // A negative length from the handler means falling back to the number of bytes gathered.
  const gint64 length = job->response.length >= 0 ? job->response.length : static_cast<gint64>(job->body.size());
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  g_object_unref(stream);
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(job->response.status), nullptr);
  if (!job->response.mimeType.empty()) {
    webkit_uri_scheme_response_set_content_type(response, job->response.mimeType.c_str());
  }
  // A document of another origin reads the response only where the handler
  // allows it, and then its own origin alone.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  if (job->crossOriginRead) {
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", job->origin.c_str());
    soup_message_headers_append(headers, "Vary", "Origin");
  }
  if (!job->response.mimeType.empty()) {
    soup_message_headers_append(headers, "Content-Type", job->response.mimeType.c_str());
  }
  // The response takes ownership of the headers, so they are not released here.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(request);
}

void OnSchemeRequest(WebKitURISchemeRequest* request, gpointer data) {
  auto* registration = static_cast<SchemeRegistration*>(data);
  auto* job = new SchemeJob;
  job->url = webkit_uri_scheme_request_get_uri(request);
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    if (const char* origin = soup_message_headers_get_one(headers, "Origin")) job->origin = origin;
  }
  job->handler = registration->factory->Create(registration->scheme, job->url);
  // The extra reference keeps the request alive until FinishJob, which drops it on both of its
  // paths.
  GTask* task = g_task_new(nullptr, nullptr, FinishJob, g_object_ref(request));
  // The job now belongs to the task and is deleted with it, after FinishJob has run.
  g_task_set_task_data(task, job, [](gpointer p) { delete static_cast<SchemeJob*>(p); });
  g_task_run_in_thread(task, RunJob);
  g_object_unref(task);
}

}  // namespace

void RegisterWebKitScheme(WebKitWebContext* context, const std::string& scheme,
                          std::shared_ptr<SchemeHandlerFactory> factory) {
  // Shared by all requests of the scheme; WebKit deletes it through the notify function given
  // below.
  auto* registration = new SchemeRegistration{scheme, std::move(factory)};
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), OnSchemeRequest, registration,
                                         [](gpointer p) { delete static_cast<SchemeRegistration*>(p); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace ostrel
