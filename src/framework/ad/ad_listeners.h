#pragma once
// The listeners through which adapters report loads and shows; each event logs a line and then
// invokes its callback field when one is set.

#include <string>

#include "framework/ad/ad_types.h"

namespace KavoGames::ad {

class AdLoadListener {
 public:
  TTListenerParams1 onSuccessListener;
  TTListenerParams2 onErrorListener;

  /// The ad `codeID` has loaded.
  void onSuccess(const std::string& codeID);
  /// Loading `codeID` failed with the network's `message`.
  void onError(const std::string& codeID, const std::string& message);
};

class AdShowListener {
 public:
  TTListenerParams1 onAdClickedListener;
  TTListenerParams1 onAdShowListener;
  TTListenerParams1 onDissmissListener;
  TTListenerParams2 onErrorListener;
  TTListenerParams1 onCompleteListener;
  TTListenerParams1 onCloseListener;

  /// The player tapped the ad.
  void onAdClicked(const std::string& codeID);
  /// The ad is on the screen.
  void onAdShow(const std::string& codeID);
  /// The ad has left the screen (as onClose).
  void onDissmiss(const std::string& codeID);
  /// Showing failed with the network's `message`.
  void onError(const std::string& codeID, const std::string& message);
  /// A rewarded video was watched to the end.
  void onComplete(const std::string& codeID);
  /// The ad has left the screen; rewards are granted here.
  void onClose(const std::string& codeID);
};

}  // namespace KavoGames::ad
