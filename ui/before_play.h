// The notice when test play starts a level that lacks a ball start or a counted block.
#pragma once

// Called when Tab has set the level up for play. Nothing under --classic.
void noticeBeforePlay();
