/*
 * Holds the texts of the sample lessons: courses with English sentences in markup beside their
 * Chinese, and a table that leads inflected words to their dictionary forms. The two meet when
 * MarkSentence takes an English string apart, as a word with no dictionary form in its markup is
 * looked up in the table. Nothing is checked here, so a separator of the lesson format or a stray
 * key mark compiles and shows up only as std::invalid_argument when the sentence is read. Each
 * table is built on the first call of its function, and later calls share it read-only.
 */
#include "sample_texts.h"

namespace sample {

// A course is a number with its lessons; a lesson is a number, a title, a flag and its sentences;
// a sentence is the marked English followed by the Chinese. The brace lists are filled by
// position, so keep that order: both texts are plain string literals, and only their place tells
// them apart. A course number is not an index, as the list runs 23, 1, 4, 20, 37, 40, so a course
// has to be found by its number. Lesson numbers start again at 1 in each course and run on without
// a gap.
const std::vector<Course>& SampleCourses() {
  // "@" as the first character makes the whole entry a key sentence, and "+" marks the word it
  // touches. "@If you need anything, just +knock on my door." sets the key flag, and its marked
  // word becomes the token knock$knock$◆$$$$. A later "@" is refused like the other separators,
  // and "+ knock" with a space throws as well. The Chinese may not hold a separator either, since
  // SentenceRecord checks it. An entry may hold two sentences, as "Here you are. Have a nice day!"
  // does; it still becomes one MarkedSentence, and one key mark covers both.
  static const std::vector<Course> courses = {
      // Lesson audio: one .mp3 per lesson.
      {23,
       {
           {1, "Meeting a Neighbour", true,
            {
                {"Good morning! You must be the new +neighbour.", "早上好！你一定是新来的邻居吧。"},
                {"Yes, I moved in on Saturday. My name is Anna.", "是的，我星期六搬进来的。我叫安娜。"},
                {"Nice to meet you, Anna. I live in the green house across the street.",
                 "很高兴认识你，安娜。我住在街对面那栋绿色的房子里。"},
                {"Is it +quiet here at night?", "这里晚上安静吗？"},
                {"Very quiet, +except for the dog next door.", "很安静，除了隔壁那条狗。"},
                {"@If you need anything, just +knock on my door.", "如果你需要什么，敲我的门就行。"},
                {"Thank you. That is very kind of you.", "谢谢你。你真好。"},
            }},
           {2, "At the Bakery", true,
            {
                {"Hello, what would you like today?", "你好，今天想要点什么？"},
                {"I would like two +loaves of brown bread, please.", "请给我两条全麦面包。"},
                {"Would you like them +sliced?", "要帮你切片吗？"},
                {"Yes, please. And how much are those small cakes?", "好的，谢谢。那些小蛋糕多少钱？"},
                {"They are three dollars each, or five for twelve.", "三美元一个，或者十二美元五个。"},
                {"I will take five, then. They look +delicious.", "那我要五个。它们看起来很好吃。"},
                {"@Here you are. Have a nice day!", "给你。祝你愉快！"},
            }},
       }},
      // Lesson video: one .wmv per lesson.
      {1,
       {
           {1, "A Rainy Morning", false,
            {
                {"It was raining hard when Tom woke up.", "汤姆醒来时，雨下得很大。"},
                {"He looked out of the window and +sighed.", "他向窗外看了看，叹了口气。"},
                {"His +umbrella was still at the office.", "他的伞还在办公室里。"},
                {"He put on his old coat and a +woollen hat.", "他穿上旧外套，戴上一顶羊毛帽。"},
                {"@At the bus stop, a woman +offered to share her umbrella.", "在公交车站，一位女士主动和他共用她的伞。"},
                {"They talked about the weather all the way to the city.", "去城里的一路上，他们都在聊天气。"},
            }},
           {2, "Lost Keys", true,
            {
                {"Where are my keys? I cannot find them anywhere.", "我的钥匙在哪儿？我哪儿都找不到。"},
                {"Did you look in your jacket +pocket?", "你看过你夹克的口袋了吗？"},
                {"I did, and they are not there.", "看过了，不在那里。"},
                {"Maybe you left them in the kitchen.", "也许你把它们落在厨房了。"},
                {"Here they are, next to the +teapot!", "在这儿呢，就在茶壶旁边！"},
                {"@You should put a +hook by the door for them.", "你应该在门边装个挂钩挂钥匙。"},
            }},
       }},
      // Series video: lessons 1 to 3 share 1.wmv.
      {4,
       {
           {1, "New Flat", true,
            {
                {"So this is the new +flat. What do you think?", "这就是新公寓。你觉得怎么样？"},
                {"The living room is bigger than I +expected.", "客厅比我想象的大。"},
                {"The kitchen is small, but it has a big window.", "厨房很小，但有一扇大窗户。"},
                {"Which bedroom do you want?", "你想要哪间卧室？"},
                {"I will take the one with the +balcony, if you do not mind.", "如果你不介意，我要带阳台的那间。"},
                {"Fine, but you have to water the plants.", "行，但你得负责浇花。"},
            }},
           {2, "The Noisy Upstairs", true,
            {
                {"Can you hear that? Somebody is moving +furniture upstairs.", "你听到了吗？楼上有人在搬家具。"},
                {"It is eleven o'clock at night!", "现在是晚上十一点！"},
                {"Should we go up and say something?", "我们要不要上去说一声？"},
                {"Let us wait ten more minutes.", "我们再等十分钟吧。"},
                {"Now they are playing the +piano as well.", "现在他们还弹起钢琴来了。"},
                {"@All right, I will go and talk to them +politely.", "好吧，我去客客气气地跟他们谈谈。"},
            }},
           {3, "A Small Party", true,
            {
                {"The people upstairs +invited us to a small party.", "楼上的人邀请我们去参加一个小聚会。"},
                {"They said sorry for the +noise last week.", "他们为上周的噪音道了歉。"},
                {"What should we bring with us?", "我们应该带点什么去？"},
                {"Let us bake a lemon cake.", "我们烤个柠檬蛋糕吧。"},
                {"Good idea, but I have never baked anything before.", "好主意，不过我以前从没烤过东西。"},
                {"@Do not worry. I will read the +recipe to you.", "别担心，我把食谱念给你听。"},
            }},
       }},
      // Even lessons below 297 are video, the others audio.
      {20,
       {
           {1, "Weather Talk", true,
            {
                {"The +forecast says it will be sunny all weekend.", "天气预报说整个周末都是晴天。"},
                {"Really? Last weekend it rained for two days.", "真的吗？上个周末下了两天雨。"},
                {"@Let us go +cycling by the river on Saturday.", "我们星期六去河边骑车吧。"},
                {"I have to fix my bicycle first.", "我得先修一下自行车。"},
                {"The back +tyre has a hole in it.", "后轮胎上有个洞。"},
                {"I can help you with that this evening.", "今晚我可以帮你修。"},
            }},
           {2, "Morning Exercise", false,
            {
                {"Every morning, Mr Li|Li runs around the park.", "每天早上，李先生都绕着公园跑步。"},
                {"He starts at six, before the streets get busy.", "他六点开始跑，那时街上还不繁忙。"},
                {"After running, he does some simple +stretches.", "跑完步后，他做一些简单的伸展运动。"},
                {"Then he buys fresh milk on his way home.", "然后他在回家的路上买新鲜牛奶。"},
                {"@He says +exercise helps him think clearly.", "他说锻炼能帮助他头脑清醒。"},
                {"His daughter sometimes joins him on Sundays.", "他的女儿有时在星期天和他一起跑。"},
            }},
           {3, "Library Hours", true,
            {
                {"Excuse me, when does the +library close today?", "打扰一下，图书馆今天几点关门？"},
                {"We close at eight on weekdays and at five on Saturdays.", "我们工作日八点关门，星期六五点关门。"},
                {"Can I +borrow these four books?", "我可以借这四本书吗？"},
                {"Yes, you can keep them for three weeks.", "可以，你可以借三个星期。"},
                {"What happens if I return them late?", "如果我晚还会怎么样？"},
                {"@You will pay a small +fine for each day.", "每晚一天你要付一点罚款。"},
            }},
       }},
      // Grouped audio: lessons 1 and 2 lie in group file 1.mp3.
      {37,
       {
           {1, "Simple Present", false,
            {
                {"@We use the simple present for +habits.", "我们用一般现在时表示习惯。"},
                {"She drinks tea every afternoon.", "她每天下午喝茶。"},
                {"My brother works in a +hospital.", "我哥哥在一家医院工作。"},
                {"The sun rises in the east.", "太阳从东方升起。"},
                {"Do you walk to school?", "你走路去上学吗？"},
                {"He does not eat meat.", "他不吃肉。"},
            }},
           {2, "Simple Past", false,
            {
                {"@We use the simple past for +finished actions.", "我们用一般过去时表示已经完成的动作。"},
                {"I visited my +grandparents last month.", "我上个月去看望了祖父母。"},
                {"They watched a film on Friday evening.", "他们星期五晚上看了一部电影。"},
                {"She wrote three letters yesterday.", "她昨天写了三封信。"},
                {"Did you see the +match?", "你看那场比赛了吗？"},
                {"We did not go out because it was cold.", "因为天冷，我们没有出门。"},
            }},
       }},
      // A course whose English-only text runs as paragraphs.
      {40,
       {
           {1, "The Old Lighthouse", false,
            {
                {"On a rocky island near our town stands an old +lighthouse.", "在我们镇附近的一座岩石小岛上，矗立着一座古老的灯塔。"},
                {"For a hundred years, its light +guided ships safely into the +harbour.",
                 "一百年来，它的灯光引导船只安全驶入港口。"},
                {"Today the ships use +satellites, and the lamp is dark.", "如今船只使用卫星导航，灯塔的灯已经熄灭了。"},
                {"Last summer, a group of +volunteers painted it white and red again.",
                 "去年夏天，一群志愿者把它重新漆成了白色和红色。"},
                {"Now visitors can climb the +narrow stairs to the top.", "现在游客可以沿着狭窄的楼梯爬到顶上。"},
                {"From there, on a clear day, you can see three other islands.", "在晴朗的日子里，从那里可以看到另外三座岛屿。"},
                {"@Many people say it is the best view on the whole +coast.", "很多人说那是整个海岸线上最美的景色。"},
            }},
           {2, "A Garden in the City", false,
            {
                {"Behind the train station there was once an empty car park.", "火车站后面曾经有一个空荡荡的停车场。"},
                {"Three years ago, the people of the street +decided to change it.", "三年前，这条街上的居民决定改变它。"},
                {"They brought +soil, seeds and young trees.", "他们运来了泥土、种子和小树苗。"},
                {"Children planted +sunflowers along the old wall.", "孩子们沿着旧墙种下了向日葵。"},
                {"Today the garden grows beans, tomatoes and +herbs.", "如今这个花园里种着豆子、西红柿和香草。"},
                {"@Anyone may pick what they need, as long as they help with the work.",
                 "任何人都可以摘取所需，只要他们帮忙干活。"},
            }},
           // Long enough to scroll: sentences met in the other lessons, run
           // together; "|" after a sentence ends its paragraph.
           {3, "Looking Back", false,
            {
                {"Good morning! You must be the new +neighbour.", "早上好！你一定是新来的邻居吧。"},
                {"Yes, I moved in on Saturday. My name is Anna.", "是的，我星期六搬进来的。我叫安娜。"},
                {"Nice to meet you, Anna. I live in the green house across the street.", "很高兴认识你，安娜。我住在街对面那栋绿色的房子里。"},
                {"Is it +quiet here at night?", "这里晚上安静吗？"},
                {"Very quiet, +except for the dog next door.|", "很安静，除了隔壁那条狗。"},
                {"Thank you. That is very kind of you.", "谢谢你。你真好。"},
                {"Hello, what would you like today?", "你好，今天想要点什么？"},
                {"I would like two +loaves of brown bread, please.", "请给我两条全麦面包。"},
                {"Would you like them +sliced?", "要帮你切片吗？"},
                {"Yes, please. And how much are those small cakes?", "好的，谢谢。那些小蛋糕多少钱？"},
                {"They are three dollars each, or five for twelve.", "三美元一个，或者十二美元五个。"},
                {"I will take five, then. They look +delicious.", "那我要五个。它们看起来很好吃。"},
                {"It was raining hard when Tom woke up.", "汤姆醒来时，雨下得很大。"},
                {"He looked out of the window and +sighed.", "他向窗外看了看，叹了口气。"},
                {"His +umbrella was still at the office.|", "他的伞还在办公室里。"},
                {"He put on his old coat and a +woollen hat.", "他穿上旧外套，戴上一顶羊毛帽。"},
                {"They talked about the weather all the way to the city.", "去城里的一路上，他们都在聊天气。"},
                {"Where are my keys? I cannot find them anywhere.", "我的钥匙在哪儿？我哪儿都找不到。"},
                {"Did you look in your jacket +pocket?", "你看过你夹克的口袋了吗？"},
                {"I did, and they are not there.|", "看过了，不在那里。"},
                {"Maybe you left them in the kitchen.", "也许你把它们落在厨房了。"},
                {"Here they are, next to the +teapot!", "在这儿呢，就在茶壶旁边！"},
                {"So this is the new +flat. What do you think?", "这就是新公寓。你觉得怎么样？"},
                {"The living room is bigger than I +expected.", "客厅比我想象的大。"},
                {"The kitchen is small, but it has a big window.|", "厨房很小，但有一扇大窗户。"},
            }},
       }},
  };
  // In the last lesson "|" stands after the full stop, where it becomes a token of its own: "next
  // door.|" ends in "^.^|^", and SpaceAfterClosingMark then adds no space. Directly after a letter
  // the same sign starts a dictionary form, as in "Li|Li", which keeps the capital that lower case
  // would take away. "door|" would therefore lose its paragraph end, because the sign is read as
  // part of the word. The 25 sentences form paragraphs of 5, 10, 5 and 5. They are copies, so a
  // sentence changed in its first lesson has to be changed here too if the two are to stay alike.
  return courses;
}

// HeadWord comes here only when the markup gives no dictionary form. It takes one step and no
// more: "running" gives "run", and that result is not looked up again. A word without an entry is
// no error but serves as its own dictionary form in lower case, so base forms such as "morning"
// need none. For the same reason a forgotten entry goes unnoticed: an inflected word new to the
// lessons, say "walked", would stand in its token as walked$walked until it is added here or given
// as "walked|walk" in the sentence.
const std::map<std::string, std::string>& SampleHeadWords() {
  // Keys have to be in lower case, since HeadWord lowers the word before it searches; a key
  // "Saturday" would never be found. The value is used as written, which is how names keep their
  // capital: without its entry "Friday" would come out as "friday". Each form needs an entry of
  // its own, so "sundays" does not cover "Sunday". A form has one meaning here, so "left" is
  // "leave" everywhere, and a sentence that means the side has to say "left|left". The order of
  // the entries does not matter, but a key given twice keeps just one of its pairs, without an
  // error.
  static const std::map<std::string, std::string> heads = {
      {"am", "be"},          {"is", "be"},           {"are", "be"},          {"was", "be"},
      {"were", "be"},        {"has", "have"},        {"does", "do"},         {"did", "do"},
      {"woke", "wake"},      {"left", "leave"},      {"said", "say"},        {"says", "say"},
      {"wrote", "write"},    {"brought", "bring"},   {"children", "child"},  {"loaves", "loaf"},
      {"moved", "move"},     {"moving", "move"},     {"sliced", "slice"},    {"cakes", "cake"},
      {"dollars", "dollar"}, {"raining", "rain"},    {"rained", "rain"},     {"looked", "look"},
      {"sighed", "sigh"},    {"offered", "offer"},   {"talked", "talk"},     {"keys", "key"},
      {"expected", "expect"}, {"plants", "plant"},   {"minutes", "minute"},  {"playing", "play"},
      {"invited", "invite"}, {"baked", "bake"},      {"days", "day"},        {"cycling", "cycle"},
      {"runs", "run"},       {"running", "run"},     {"starts", "start"},    {"streets", "street"},
      {"stretches", "stretch"}, {"buys", "buy"},     {"helps", "help"},      {"joins", "join"},
      {"sundays", "Sunday"}, {"saturdays", "Saturday"}, {"weekdays", "weekday"}, {"books", "book"},
      {"weeks", "week"},     {"happens", "happen"},  {"habits", "habit"},    {"drinks", "drink"},
      {"works", "work"},     {"rises", "rise"},      {"finished", "finish"}, {"actions", "action"},
      {"visited", "visit"},  {"grandparents", "grandparent"}, {"watched", "watch"}, {"letters", "letter"},
      {"stands", "stand"},   {"years", "year"},      {"guided", "guide"},    {"ships", "ship"},
      {"satellites", "satellite"}, {"volunteers", "volunteer"}, {"painted", "paint"}, {"visitors", "visitor"},
      {"islands", "island"}, {"decided", "decide"},  {"seeds", "seed"},      {"trees", "tree"},
      {"planted", "plant"},  {"sunflowers", "sunflower"}, {"grows", "grow"}, {"beans", "bean"},
      {"tomatoes", "tomato"}, {"herbs", "herb"},     {"bigger", "big"},      {"saturday", "Saturday"},
      {"friday", "Friday"},  {"anna", "Anna"},       {"tom", "Tom"},         {"mr", "Mr"},
  };
  // The caller gets a reference to the static map, not a copy, so an iterator from find() stays
  // good after the call, as HeadWord needs. Being const, the map has no operator[] to use; search
  // with find() and compare with end(), so that a missing word can fall back to its lower case
  // form.
  return heads;
}

}  // namespace sample
