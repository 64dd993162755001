#pragma once
// Registers the interface's component kinds in the kind registry, with the fields that template and
// scene documents set and that copies take over: "Canvas", "RectTransform", "Image", "RawImage",
// "Text", "Outline", "Shadow", "Button", "EventSystem", "GridLayoutGroup", "ContentSizeFitter",
// "ScrollRect", "RectMask", "CanvasGroup", "TouchControlView". Field names are the members' names (colours of a button's states:
// "normalColor" ...; a grid's padding: "paddingLeft" ...); sprites and pictures are named by key
// (AssetSprites.h), fonts by name.
namespace platform {

void RegisterInterfaceKinds();

}  // namespace platform
