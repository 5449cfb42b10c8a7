#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

class GameControllerScript;
namespace eng {
struct Prefab;
}

// The rear train on the far track: a bullet train crosses from right to left, then, after a pause of 0 to
// 2 s, a conventional train crosses from left to right, and so on. Exactly one rear train (tagged "densha_1")
// exists at a time. Each train's own step is counted per frame; on top of it the train drifts with the
// nearest landscape layer, which follows the train speed per second.
class Ushiro_Densha_Script : public eng::Behaviour {
 public:
  static constexpr float kTrackY = 2.4f;
  static constexpr float kTrackZ = 46;
  static constexpr float kRunEnd = 23;               // a run ends at -23 (bullet) or +23 (conventional)
  static constexpr float kBulletStep = -0.2f;        // per frame
  static constexpr float kConventionalStep = 0.05f;  // per frame

  // Editor fields.
  std::vector<const eng::Prefab*> zairaisen;   // conventional rear trains
  std::vector<const eng::Prefab*> shinkansen;  // bullet rear trains

  void Start() override;
  void Update() override;
  // Hook: copies the train speed.
  void GetValue();

 private:
  eng::Routine jikansa1();
  eng::Routine jikansa2();
  // Draws one of the first `variation` entries of a list and creates it on the track at x.
  void create_train(const std::vector<const eng::Prefab*>& list, int variation, float x);

  eng::WeakBehaviour<GameControllerScript> anotherScript;
  int densha_shitei = 0;
  float speed_densha = 0;
  float bg00_speed = 1.4f;
  float bg00speed_ac = 1;
  int migi_idou = 0;  // 0: running left (bullet train); 1: running right (conventional train)
  int zairaisen_variation = 83;
  int machijikan = 0;
  int shinkansen_variation = 38;
  int ikkai = 0;  // 1 from the end of a run until the next train exists
};
