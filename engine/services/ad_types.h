#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// An error of the ads service: the service's code and a message fit for the log.
struct AdError {
  int code = 0;
  std::string message;
};

// The most mature content an ad may show, as the ad networks rate it: G (general audiences) is the most
// conservative.
enum class AdContentRating { G, PG, T, MA };

// The rating's name as the ad networks spell it: "G", "PG", "T", "MA".
constexpr std::string_view ad_content_rating_name(AdContentRating rating) {
  switch (rating) {
    case AdContentRating::PG:
      return "PG";
    case AdContentRating::T:
      return "T";
    case AdContentRating::MA:
      return "MA";
    case AdContentRating::G:
      break;
  }
  return "G";
}

// What an ad is requested with: keywords that describe the app's content to the ad network, and how the
// network must treat the player. Every player of this game may be a small child, so a request says so unless
// a caller changes it: child-directed treatment, no personalised ads, and general-audience ads only.
struct AdRequest {
  std::vector<std::string> keywords;
  bool child_directed = true;
  bool non_personalised = true;
  AdContentRating max_content_rating = AdContentRating::G;

  AdRequest& add_keyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
  }
};

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;
};

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom };

// The reward a rewarded ad grants, as its ad unit is set up.
struct Reward {
  std::string type;
  double amount = 0;
};

// The ad network's published sample units: they always serve test ads, so test mode requests these.
namespace sample_ad_unit {
inline constexpr std::string_view banner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view rewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr std::string_view interstitial = "ca-app-pub-3940256099942544/1033173712";
}  // namespace sample_ad_unit

}  // namespace eng
