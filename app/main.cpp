/*
 * Turns the parsed command line into one run and its exit code: a bad line puts the error and the
 * usage on stderr and gives 2, and otherwise the mode picks between printing text, checking the
 * content, a headless run and the window game.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/interrupts.h"
#include "app/options.h"
#include "app/runner.h"
#include "app/window_game.h"
#include "engine/core/startup_trace.h"
#include "engine/system/allocator_tuning.h"
#ifdef TRAIN_RIDE_PAGE
#include "app/web/browser_game.h"
#endif

int main(int argc, char** argv) {
  eng::startup_mark("main");
  eng::tune_allocator_for_start();
  // Has to come before the first output to the standard streams.
  std::ios::sync_with_stdio(false);
  const app::ParsedOptions parsed = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "train-ride: " << parsed.error << "\n" << app::usage();
    return 2;
  }
  const app::Options& options = parsed.options;
#ifdef TRAIN_RIDE_PAGE
  // In a web page the window is the page's canvas, and a headless run is replayed on it.
  if (options.mode == app::Options::Mode::Window || options.mode == app::Options::Mode::Headless)
    return app::run_browser_game(options);
#endif
  switch (options.mode) {
    case app::Options::Mode::Help:
      std::cout << app::usage();
      return 0;
    case app::Options::Mode::Version:
      std::cout << "train-ride " << app::version() << "\n";
      return 0;
    case app::Options::Mode::Check:
      return app::check_content(options, std::cout);
    case app::Options::Mode::Headless: {
      // Set before the run starts, as run_headless polls the caught signal before each frame.
      app::catch_interrupts();
      const int code = app::run_headless(options, std::cout, std::cerr);
      if (const int caught = app::interrupt_signal()) {
        // Death by signal skips the stream destructors, so buffered output has to go out first.
        std::cout.flush();
        app::end_by_signal(caught);
      }
      return code;
    }
    case app::Options::Mode::Window:
      break;
  }
  return app::run_window_game(options);
}
