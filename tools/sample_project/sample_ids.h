#pragma once
// Numbers of the sample project's database entries, shared by the content builders.

// Skills of skill list 0 (entry 0 is the empty skill).
enum SampleSkill {
  kSkillSlash = 1,     // sword attack
  kSkillThrust,        // lance attack
  kSkillShoot,         // bow attack
  kSkillStaff,         // staff strike (mage and healer)
  kSkillDive,          // flier attack
  kSkillFire,          // magic attack
  kSkillBlizzard,      // magic attack
  kSkillHeal,          // recovery
  kSkillRecover,       // stronger recovery
  kSkillProtect,       // support: defence
  kSkillHaste,         // support: agility
  kSkillPowerSlash,    // strong physical attack
  kSkillHerb,          // recovery item sold in the shop
  kSampleSkillEnd,
};

// Categories of skill list 0.
enum SampleCategory { kCatSword, kCatLance, kCatBow, kCatMagic, kCatHoly, kCatWing, kSampleCategoryCount };

// The heroes' classes, then the enemies' own (each with its own figure).
enum SampleClass { kClassSword = 1, kClassLance, kClassBow, kClassMage, kClassHealer, kClassFlier,
                   kClassBandit, kClassSoldier, kClassHunter, kClassSorcerer, kClassDragoon, kClassGeneral,
                   kSampleClassEnd };

enum SampleFriend { kFriendLeader = 1, kFriendLance, kFriendBow, kFriendHealer, kFriendMage,
                    kFriendFlier, kSampleFriendEnd };

enum SampleEnemy { kEnemyBandit = 1, kEnemySpear, kEnemyArcher, kEnemyWarlock, kEnemyWyvern,
                   kEnemyCaptain, kSampleEnemyEnd };

// Terrain types; each uses the chip sheet cell of the same number.
enum SampleLand { kLandPlain, kLandForest, kLandHill, kLandWater, kLandRoad, kLandFort, kLandWall,
                  kLandBridge, kSampleLandCount };

// Backgrounds of the media list (entry 0 stands for none).
enum SampleBack { kBackGrass = 1, kBackForest, kBackHill, kBackFort, kBackNight, kSampleBackEnd };

// Party variable of the money (entry 0 stands for none) and its common variable.
constexpr int kMoneyPartyVariable = 1;
constexpr int kMoneyCommonVariable = 1;
// Party variable of the difficulty and its common variable: never raised, so the enemies keep
// their database values (a difficulty read from the money would multiply them).
constexpr int kDifficultyPartyVariable = 2;
constexpr int kDifficultyCommonVariable = 2;
// Party variable of the scout power (raised by level-ups, it makes hired units grow better) and
// its common variable: one of its own, or every level-up would be paid out as money.
constexpr int kScoutPartyVariable = 3;
constexpr int kScoutCommonVariable = 3;

// Effect graphics (rows of the effect sheets; 0 draws nothing).
enum SampleEffect { kEffectSlash = 1, kEffectImpact, kEffectArrow, kEffectFire, kEffectIce,
                    kEffectHeal, kEffectSupport, kEffectThunder };

// Media sounds (entry 0 stands for none) and character animations.
enum SampleSoundNumber { kSoundHit = 1, kSoundSlash, kSoundMagic, kSoundArrow };
enum SampleCharaAnim { kAnimAttack = 1, kAnimCast };
