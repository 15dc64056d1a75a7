/*
 * Tracks the latest constructed Application for instance().
 */
#include "engine/application.h"

namespace engine {

namespace {
Application* theApplication = nullptr;
}  // namespace

Application::Application() {
  theApplication = this;
}

Application::~Application() {
  // Destroying an older object keeps a newer one registered.
  if (theApplication == this) theApplication = nullptr;
}

Application* Application::instance() {
  return theApplication;
}

}  // namespace engine
