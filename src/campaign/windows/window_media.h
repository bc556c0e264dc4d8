#pragma once

// The program bitmaps the general windows cut from, shared by the windows
// and the media generator so that the regions cannot drift apart.

#include "platform/geometry.h"

namespace campaign::window_media {

// The card picture, keyed on pure blue.
inline constexpr int kCardPictureResource = 127;
inline constexpr int kCardPictureWidth = 224, kCardPictureHeight = 256;
inline constexpr int kCardWidth = 214, kCardHeight = 46;
// Card backgrounds by look: hovered, enabled, disabled.
inline constexpr int kCardHoveredTop = 96, kCardEnabledTop = 144, kCardDisabledTop = 192;
inline constexpr platform::Rect kColumnHead{0, 240, 214, 253};
inline constexpr platform::Rect kColumnDivider{216, 0, 222, 255};

// The save window's list rows, in the same picture above the cards.
inline constexpr int kSaveRowResource = kCardPictureResource;
inline constexpr platform::Rect kSaveRowHighlighted{0, 0, 202, 45};
inline constexpr platform::Rect kSaveRowNormal{0, 48, 202, 93};

// The frame around the save window's ten faces, a cell of the dialog skin
// stretched around them.
inline constexpr platform::Rect kSaveFaceFrameCell{0, 191, 137, 249};

// The face frame of the general information window.
inline constexpr int kFaceFrameResource = 128;
inline constexpr int kFaceFrameWidth = 104, kFaceFrameHeight = 241;
inline constexpr platform::Rect kFaceFrame{0, 112, 104, 241};

// The country window's castle pictures, "General\City\cas<n>s.BMP" of
// the Data1 bitmap folder.
inline constexpr int kCastleCount = 9;
inline constexpr int kCastleWidth = 128, kCastleHeight = 90;

}  // namespace campaign::window_media
