#pragma once
// The world-map event page that led into the stage in play (the party's stage event), or null.

class cWorldEventPage;

const cWorldEventPage* EnteredStagePage();
