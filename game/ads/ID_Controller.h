#pragma once

#include <string>

#include "engine/core/behaviour.h"

// The link settings on "_ScriptFolder": the outbound links the menus and the review prompt copy. The store
// links come from the settings file when the object is created; the web pages keep what the scene gives them,
// and the settings file's value where the scene gives none.
class ID_Controller : public eng::Behaviour {
 public:
  std::string Premium_link;      // the paid edition's store page
  std::string android_Rev_link;  // this edition's store page, for a review
  std::string QVB_and_Rev;       // the developer's own review page
  std::string QUILBO_link;       // the developer's page in the store
  std::string PP_j_link;         // privacy policy, Japanese
  std::string PP_e_link;         // privacy policy, English
  std::string Inquiry_link;      // the contact page

  void Awake() override;
};
