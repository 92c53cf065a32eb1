/*
 * Turns a failure into a "fault" event stamped with the clock, logged only the first time its key
 * is seen. Exceptions go through report, which names the place, to reportAt, which builds the key;
 * reportOnce takes a ready key, and both paths share places_.
 */
#include "engine/FailureReporter.h"

#include "platform/Behaviour.h"

namespace engine {

void FailureReporter::report(const Behaviour* who, std::string_view operation,
                             std::exception_ptr error) {
  std::string place = who ? who->className() : std::string("engine");
  if (!operation.empty()) place.append(".").append(operation);
  reportAt(std::move(place), who ? "on " + who->object().path() : std::string(), error);
}

void FailureReporter::reportAt(std::string place, std::string_view where,
                               std::exception_ptr error) {
  std::string field;
  std::string message;
  try {
    // Rethrowing is the way to read the exception's type; error must not be null.
    std::rethrow_exception(error);
  } catch (const MissingReference& missing) {
    field = missing.field();
    message = std::string("missing ") + missing.what();
  } catch (const std::exception& other) {
    field = other.what();
    message = std::string("error: ") + other.what();
  } catch (...) {
    field = "unknown";
    message = "unknown error";
  }
  // The key leaves out where, so the same failure on a second object is dropped, while a different
  // what() text at one place is logged again.
  std::string key = place + "|" + field;
  if (places_.contains(key)) return;
  places_.insert(std::move(key));
  std::string line = place;
  if (!where.empty()) line.append(" ").append(where);
  line.append(": ").append(message);
  events_.record(clock_.time(), clock_.frameCount(), "fault", line);
}

void FailureReporter::reportOnce(std::string_view key, std::string_view line) {
  if (places_.contains(key)) return;
  places_.emplace(key);
  events_.record(clock_.time(), clock_.frameCount(), "fault", line);
}

} // namespace engine
