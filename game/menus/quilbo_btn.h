#pragma once

#include <string>

#include "engine/core/behaviour.h"

// The small developer-page button: opens the developer's page through the parental gate, nothing else.
class quilbo_btn : public eng::Behaviour {
 public:
  std::string QUILBO_link;

  void Awake() override;
  void OnUserClick_QUILBO();
};
